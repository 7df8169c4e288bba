#pragma once

#include "engine/di/InstallerComponent.h"
#include "engine/json/Fields.h"

namespace game::Screens {

// On the food screen's template: binds its controller in the screen's container, made at once.
class FoodScreenControllerInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(FoodScreenControllerInstaller)

public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Screens
