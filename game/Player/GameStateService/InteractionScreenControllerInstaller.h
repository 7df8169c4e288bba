#pragma once

#include "engine/core/Ref.h"
#include "engine/di/InstallerComponent.h"
#include "game/Hud/UI/Root/Screens/InteractionScreen.h"

namespace game::GameStateService {

// On the interaction screen's template: binds its controller, made at once, in a sub-container holding
// the template's screen.
class InteractionScreenControllerInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(InteractionScreenControllerInstaller)

public:
    void InstallBindings(engine::DiContainer& container) override;
    ENGINE_FIELDS(InteractionScreenControllerInstaller);

private:
    void InstallDeps(engine::DiContainer& container);

    engine::Ref<UI::Root::Screens::InteractionScreen> _interactionScreen;
};

}  // namespace game::GameStateService
