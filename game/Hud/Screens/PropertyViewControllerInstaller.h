#pragma once

#include "engine/core/Ref.h"
#include "engine/di/InstallerComponent.h"
#include "engine/json/Fields.h"
#include "game/Data/PropertyType.h"
#include "game/Hud/UI/Root/Components/PropertyPanel/PropertyLevelView.h"

namespace game::Screens {

// Gives one need bar its controller, made at once in a sub-container holding the bar and its need.
// Sits on the root of the screen that holds the bar (one per bar).
class PropertyViewControllerInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(PropertyViewControllerInstaller)

public:
    void InstallBindings(engine::DiContainer& container) override;
    ENGINE_FIELDS(PropertyViewControllerInstaller);

private:
    void InstallDeps(engine::DiContainer& container);

    engine::Ref<UI::Root::Components::PropertyPanel::PropertyLevelView> _propertyLevelView;
    Properties::PropertyType _propertyType = Properties::PropertyType::Mood;
};

}  // namespace game::Screens
