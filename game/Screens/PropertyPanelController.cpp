/*
 * Turns a tap on a property bar into a location change. Initialize subscribes to the bars the
 * panel has at that moment and stores each with its handle; the click handler looks the property
 * up in the list copied at construction; LateDispose undoes the subscriptions.
 */
#include "game/Screens/PropertyPanelController.h"

namespace game::Screens {

using UI::Root::Components::PropertyPanel::PropertyLevelView;
using UI::Root::Components::PropertyPanel::PropertyPanel;

// A null list becomes an empty one, so the handler can search it without a check.
PropertyPanelController::PropertyPanelController(
    std::shared_ptr<GameLocations::ILocationService> locationService, std::shared_ptr<PropertyPanel> panel,
    std::shared_ptr<PropertyToLocations> propertyToLocations)
    : _locationService(std::move(locationService)),
      _panel(panel.get()),
      _propertyToLocations(propertyToLocations ? *propertyToLocations : PropertyToLocations{}) {}

void PropertyPanelController::Initialize() {
    PropertyPanel* panel = _panel.Get();
    if (!panel) {
        return;
    }
    for (const engine::Ref<PropertyLevelView>& bar : panel->PropertySet()) {
        if (PropertyLevelView* view = bar.Get()) {
            // The bar is kept as a reference beside its handle because LateDispose must skip bars
            // that are gone by then.
            _subscriptions.emplace_back(
                bar, view->OnPropertyClicked().Add(this, &PropertyPanelController::HandlePropertyClicked));
        }
    }
}

void PropertyPanelController::LateDispose() {
    for (auto& [bar, handle] : _subscriptions) {
        if (PropertyLevelView* view = bar.Get()) {
            view->OnPropertyClicked().Remove(handle);
        }
    }
    _subscriptions.clear();
}

void PropertyPanelController::HandlePropertyClicked(Properties::PropertyType type) {
    if (!_locationService->CanBeChanged()) {
        return;
    }
    // Stays NONE when no entry matches, and LoadLocation is then called with NONE.
    GameLocations::LocationType target = GameLocations::LocationType::NONE;
    for (const PropertyToLocation& entry : _propertyToLocations) {
        if (entry.PropertyType == type) {
            target = entry.LocationType;
            break;
        }
    }
    _locationService->LoadLocation(target, GameLocations::LocationLoadingPlace::Needs, true);
}

}  // namespace game::Screens
