#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game::Core::Services::AppState {

// Tells its handler when the engine reports that the application quits, then raises OnAppQuit.
class AppQuitEventProvider final : public engine::Component {
    ENGINE_COMPONENT(AppQuitEventProvider)

public:
    void SetHandler(std::function<void()> handler) { _appQuitHandler = std::move(handler); }
    engine::Event<>& OnAppQuit() { return _onAppQuit; }

    void OnApplicationQuit() override;

private:
    std::function<void()> _appQuitHandler;
    engine::Event<> _onAppQuit;
};

}  // namespace game::Core::Services::AppState
