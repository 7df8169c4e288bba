#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/di/InstallerComponent.h"
#include "engine/json/Fields.h"
#include "game/Hud/Screens/PropertyToLocation.h"
#include "game/Hud/UI/Root/Components/PropertyPanel/PropertyPanel.h"

namespace game::Screens {

// Gives a needs panel its controller, made at once in a sub-container holding the panel and the list of
// the locations that serve the needs. Sits on the root of the screen that holds the panel.
class PropertyPanelControllerInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(PropertyPanelControllerInstaller)

public:
    void InstallBindings(engine::DiContainer& container) override;
    ENGINE_FIELDS(PropertyPanelControllerInstaller);

private:
    void InstallDeps(engine::DiContainer& container);

    engine::Ref<UI::Root::Components::PropertyPanel::PropertyPanel> _propertyPanel;
    std::vector<PropertyToLocation> _propertyToLocations;
};

}  // namespace game::Screens
