#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Hud/UI/Components/HeaderComponent/IHeaderSetupProvider.h"
#include "packages/navigation/Stack/StackScreen.h"

namespace engine {
class GameObject;
}

namespace game::UI::Root::Screens {

// The screen shown during an interaction: the shared header with only its close button, which raises
// OnExit, and the needs, cart, dummy and sleeping panels that the interaction switches on (null when
// absent).
class InteractionScreen final : public Navigation::Stack::StackScreen,
                                public UI::Components::HeaderComponent::IHeaderSetupProvider {
    ENGINE_COMPONENT(InteractionScreen)

public:
    engine::GameObject* PropertyPanel() const;
    engine::GameObject* CartControls() const;
    engine::GameObject* DummyControl() const;
    engine::GameObject* SleepingControls() const;

    // Raised by the header's close button: the controller leaves the interaction.
    engine::Event<>& OnExit() noexcept { return _onExit; }
    void HandleCloseButtonClick();
    // The header with its close button, no currency counters.
    std::shared_ptr<UI::Components::HeaderComponent::HeaderSetup> HeaderSetup() override;

    ENGINE_FIELDS(InteractionScreen);

private:
    engine::Ref<engine::Transform> _propertyPanel;
    engine::Ref<engine::Transform> _cartControls;
    engine::Ref<engine::Transform> _dummyControl;
    engine::Ref<engine::Transform> _sleepingControls;
    engine::Event<> _onExit;
};

}  // namespace game::UI::Root::Screens
