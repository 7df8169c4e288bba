#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/ui/Button.h"

namespace game {

// The posable dummy's panel: ClickReset runs on every click of the reset button.
class DummyControl final : public engine::Component {
public:
    ENGINE_COMPONENT(DummyControl)

    std::function<void()> ClickReset;

    ENGINE_FIELDS(DummyControl);
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::ui::Button> _resetButton;
    std::shared_ptr<engine::IDisposable> _disposable;
};

}  // namespace game
