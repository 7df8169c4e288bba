#pragma once

#include <memory>
#include <vector>

#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/Deps.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "game/GameLocations/ILocationService.h"
#include "game/Screens/PropertyToLocation.h"
#include "game/UI/Root/Components/PropertyPanel/PropertyPanel.h"

namespace game::Screens {

// A tap on a need bar moves the game to the location that serves the need (the first entry of the list
// for it; none without one), unless the location may not change at the moment.
class PropertyPanelController final : public engine::IInitializable, public engine::ILateDisposable {
    ENGINE_TYPE_NAME(PropertyPanelController)

public:
    using PropertyToLocations = std::vector<PropertyToLocation>;
    using Inject = engine::Deps<GameLocations::ILocationService,
                                UI::Root::Components::PropertyPanel::PropertyPanel, PropertyToLocations>;
    PropertyPanelController(std::shared_ptr<GameLocations::ILocationService> locationService,
                            std::shared_ptr<UI::Root::Components::PropertyPanel::PropertyPanel> panel,
                            std::shared_ptr<PropertyToLocations> propertyToLocations);

    void Initialize() override;
    void LateDispose() override;

    void HandlePropertyClicked(Properties::PropertyType type);

private:
    std::shared_ptr<GameLocations::ILocationService> _locationService;
    engine::Ref<UI::Root::Components::PropertyPanel::PropertyPanel> _panel;
    PropertyToLocations _propertyToLocations;
    std::vector<
        std::pair<engine::Ref<UI::Root::Components::PropertyPanel::PropertyLevelView>, engine::EventHandle>>
        _subscriptions;
};

}  // namespace game::Screens
