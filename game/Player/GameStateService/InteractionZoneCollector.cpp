/*
 * Connects zone events to the state switcher and remembers which zone holds the interaction. A
 * trigger switches to INTERACTION and records the zone; the way back runs through StateExited, so
 * the zone is exited whoever asked for the switch. The recorded type is the collector's own and is
 * not read from the machine.
 */
#include "game/Player/GameStateService/InteractionZoneCollector.h"

#include "game/Player/GameStateService/DefaultGameplayArgs.h"

namespace game::GameStateService {

InteractionZoneCollector::InteractionZoneCollector() {
    _stateExited =
        Get<IStateSwitcher>()->StateExited().Add(this, &InteractionZoneCollector::HandleStateExited);
}

InteractionZoneCollector::~InteractionZoneCollector() {
    Get<IStateSwitcher>()->StateExited().Remove(_stateExited);
}

void InteractionZoneCollector::Register(IInteractionZone& zone) {
    if (_zones.count(&zone)) {
        return;
    }
    Handles handles;
    handles.triggered = zone.OnInteractionTriggered().Add(this, &InteractionZoneCollector::HandleTriggered);
    handles.finished = zone.OnInteractionFinished().Add(this, &InteractionZoneCollector::HandleFinished);
    _zones.emplace(&zone, handles);
}

void InteractionZoneCollector::Unregister(IInteractionZone& zone) {
    const auto found = _zones.find(&zone);
    if (found == _zones.end()) {
        return;
    }
    zone.OnInteractionTriggered().Remove(found->second.triggered);
    zone.OnInteractionFinished().Remove(found->second.finished);
    _zones.erase(found);
    // The zone's finished handler is already gone, so the collector calls its own handler directly
    // to end the interaction.
    if (_currentZone == &zone) {
        HandleFinished(zone);
    }
}

void InteractionZoneCollector::HandleTriggered(IInteractionZone& zone,
                                               std::shared_ptr<InteractionStateArgs> args) {
    if (_currentType == GameStateType::INTERACTION) {
        return;
    }
    // Must come before the two fields are set: the switch raises StateExited inside this call, and
    // with the new zone already recorded HandleStateExited would exit it at once.
    Get<IStateSwitcher>()->SwitchState(GameStateType::INTERACTION, std::move(args));
    _currentZone = &zone;
    _currentType = GameStateType::INTERACTION;
    _isActiveZone.Execute(true);
}

void InteractionZoneCollector::HandleFinished(IInteractionZone& zone) {
    if (&zone != _currentZone) {
        return;
    }
    Get<IStateSwitcher>()->SwitchState(GameStateType::DEFAULT, std::make_shared<DefaultGameplayArgs>());
}

void InteractionZoneCollector::HandleStateExited(GameStateType) {
    if (_currentType != GameStateType::INTERACTION || !_currentZone) {
        return;
    }
    // Reset before Exit, so that a zone which finishes from its own Exit causes a nested switch
    // that returns at the check above.
    _currentType = GameStateType::DEFAULT;
    IInteractionZone* zone = _currentZone;
    zone->Exit();
    _currentZone = nullptr;
    _isActiveZone.Execute(false);
}

// The StateExited handler stays until the destructor, so the last switch still exits a current
// zone.
void InteractionZoneCollector::Dispose() {
    for (auto& [zone, handles] : _zones) {
        zone->OnInteractionTriggered().Remove(handles.triggered);
        zone->OnInteractionFinished().Remove(handles.finished);
    }
    _zones.clear();
    Get<IStateSwitcher>()->SwitchState(GameStateType::DEFAULT, std::make_shared<DefaultGameplayArgs>());
}

}  // namespace game::GameStateService
