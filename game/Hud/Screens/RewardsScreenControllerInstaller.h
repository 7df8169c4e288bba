#pragma once

#include "engine/core/Ref.h"
#include "engine/di/InstallerComponent.h"
#include "engine/json/Fields.h"
#include "game/Hud/UI/Root/Screens/RewardsScreen/RewardsScreen.h"

namespace game::Screens {

// On the rewards screen's template: binds its controller, made at once in a sub-container holding the
// screen, with the pictures of RewardsScreenData.
class RewardsScreenControllerInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(RewardsScreenControllerInstaller)

public:
    void InstallBindings(engine::DiContainer& container) override;
    ENGINE_FIELDS(RewardsScreenControllerInstaller);

private:
    void InstallDeps(engine::DiContainer& container);

    engine::Ref<UI::Root::Screens::RewardsScreen> _rewardsScreen;
};

}  // namespace game::Screens
