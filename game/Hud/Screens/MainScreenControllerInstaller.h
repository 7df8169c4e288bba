#pragma once

#include "engine/core/Ref.h"
#include "engine/di/InstallerComponent.h"
#include "engine/json/Fields.h"
#include "game/Hud/UI/Root/Screens/MainScreen.h"

namespace game::Screens {

// On the main screen's template: binds its controller, made at once, in a sub-container holding the
// screen.
class MainScreenControllerInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(MainScreenControllerInstaller)

public:
    void InstallBindings(engine::DiContainer& container) override;
    ENGINE_FIELDS(MainScreenControllerInstaller);

private:
    void InstallDeps(engine::DiContainer& container);

    engine::Ref<UI::Root::Screens::MainScreen> _mainScreen;
};

}  // namespace game::Screens
