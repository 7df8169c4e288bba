/*
 * Turns taps on the bars of a needs panel into location loads. Initialize subscribes to the bars
 * that exist and LateDispose unsubscribes; between them a tap's need is looked up in the list and
 * the result goes to the location service.
 */
#include "game/Hud/Screens/PropertyPanelController.h"

namespace game::Screens {

using UI::Root::Components::PropertyPanel::PropertyLevelView;
using UI::Root::Components::PropertyPanel::PropertyPanel;

void PropertyPanelController::Initialize() {
    _panel = engine::Ref<PropertyPanel>(Get<PropertyPanel>().get());
    PropertyPanel* panel = _panel.Get();
    if (!panel) {
        return;
    }
    for (const engine::Ref<PropertyLevelView>& bar : panel->PropertySet()) {
        if (PropertyLevelView* view = bar.Get()) {
            // The handle belongs to this bar's event, so the two are stored together; a bar gone
            // by LateDispose is passed over.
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
    const auto& locationService = Get<GameLocations::ILocationService>();
    if (!locationService->CanBeChanged()) {
        return;
    }
    // Without a matching entry this stays NONE, and LoadLocation is still called with it.
    GameLocations::LocationType target = GameLocations::LocationType::NONE;
    for (const PropertyToLocation& entry : *Get<PropertyToLocations>()) {
        if (entry.PropertyType == type) {
            target = entry.LocationType;
            break;
        }
    }
    locationService->LoadLocation(target, GameLocations::LocationLoadingPlace::Needs, true).Forget();
}

}  // namespace game::Screens
