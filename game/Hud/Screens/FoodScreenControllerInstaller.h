#pragma once

#include "engine/core/Ref.h"
#include "engine/di/InstallerComponent.h"
#include "engine/json/Fields.h"
#include "game/Hud/UI/Root/Screens/FoodScreen/FoodScreen.h"

namespace game::Screens {

// On the food screen's template: binds the screen's icon loader, so that its cells and sections go with
// the screen, and its controller, made at once in a sub-container holding the screen.
class FoodScreenControllerInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(FoodScreenControllerInstaller)

public:
    void InstallBindings(engine::DiContainer& container) override;
    ENGINE_FIELDS(FoodScreenControllerInstaller);

private:
    engine::Ref<UI::Root::Screens::FoodScreen> _foodScreen;
};

}  // namespace game::Screens
