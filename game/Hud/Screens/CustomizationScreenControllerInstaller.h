#pragma once

#include "engine/core/Ref.h"
#include "engine/di/InstallerComponent.h"
#include "engine/json/Fields.h"
#include "game/Hud/UI/Root/Screens/CustomizationScreen/CustomizationScreen.h"

namespace game::Screens {

// On the wardrobe's template: binds the screen's icon loader, so that its cells and sections go with the
// screen, and its controller, made at once in a sub-container holding the screen.
class CustomizationScreenControllerInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(CustomizationScreenControllerInstaller)

public:
    void InstallBindings(engine::DiContainer& container) override;
    ENGINE_FIELDS(CustomizationScreenControllerInstaller);

private:
    engine::Ref<UI::Root::Screens::CustomizationScreen> _customizationScreen;
};

}  // namespace game::Screens
