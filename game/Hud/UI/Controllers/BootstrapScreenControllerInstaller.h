#pragma once

#include "engine/core/Ref.h"
#include "engine/di/InstallerComponent.h"
#include "engine/json/Fields.h"
#include "game/Hud/UI/Root/Screens/BootstrapScreen/BootstrapScreen.h"

namespace game::UI::Controllers {

// The pattern of every screen controller installer: on the screen template, it binds the controller
// as a single instance made at once, resolved from a child container holding the template's screen.
class BootstrapScreenControllerInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(BootstrapScreenControllerInstaller)

public:
    void InstallBindings(engine::DiContainer& container) override;
    ENGINE_FIELDS(BootstrapScreenControllerInstaller);

private:
    void InstallDeps(engine::DiContainer& container);

    engine::Ref<Root::Screens::BootstrapScreen> _bootstrapScreen;
};

}  // namespace game::UI::Controllers
