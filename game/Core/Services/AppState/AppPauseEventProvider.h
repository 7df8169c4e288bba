#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace game::Core::Services::AppState {

// Tells its handler every pause change the engine reports.
class AppPauseEventProvider final : public engine::Component {
    ENGINE_COMPONENT(AppPauseEventProvider)

public:
    void SetHandler(std::function<void(bool)> handler) { _appPauseHandler = std::move(handler); }

    void OnApplicationPause(bool paused) override;

private:
    std::function<void(bool)> _appPauseHandler;
};

}  // namespace game::Core::Services::AppState
