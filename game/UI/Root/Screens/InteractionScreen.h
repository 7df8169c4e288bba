#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "packages/navigation/Stack/StackScreen.h"

namespace engine {
class GameObject;
}

namespace game::UI::Root::Screens {

// The screen shown during an interaction. Stand-in until the game screens exist: a header with its
// close button, and the property, cart, dummy and sleeping panels as empty objects (null when absent).
class InteractionScreen final : public Navigation::Stack::StackScreen {
    ENGINE_COMPONENT(InteractionScreen)

public:
    engine::GameObject* PropertyPanel() const;
    engine::GameObject* CartControls() const;
    engine::GameObject* DummyControl() const;
    engine::GameObject* SleepingControls() const;

    // Raised by the close button: the controller leaves the interaction.
    engine::Event<>& OnExit() noexcept { return _onExit; }
    void HandleCloseButtonClick();

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(InteractionScreen);

private:
    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<engine::Transform> _propertyPanel;
    engine::Ref<engine::Transform> _cartControls;
    engine::Ref<engine::Transform> _dummyControl;
    engine::Ref<engine::Transform> _sleepingControls;
    engine::Event<> _onExit;
};

}  // namespace game::UI::Root::Screens
