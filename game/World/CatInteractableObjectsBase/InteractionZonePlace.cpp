/*
 * Keeps a place's registration with the zone collector balanced through one flag, so repeated
 * calls register or unregister it once. NewStateArgs builds the argument that RaiseTriggered sends
 * together with the place itself; RaiseFinished sends the place alone.
 */
#include "game/World/CatInteractableObjectsBase/InteractionZonePlace.h"

#include <utility>

#include "engine/json/FieldVisitor.h"

namespace game::CatInteractableObjectsBase {

void InteractionZonePlace::RegisterZone(GameStateService::IInteractionZoneCollector& collector) {
    if (_registered) {
        return;
    }
    collector.Register(*this);
    _registered = true;
}

void InteractionZonePlace::UnregisterZone(
    const std::shared_ptr<GameStateService::IInteractionZoneCollector>& collector) {
    if (!_registered) {
        return;
    }
    // The flag falls before the null check, so a place whose collector is gone counts as
    // unregistered and may register again with another one.
    _registered = false;
    if (collector) {
        collector->Unregister(*this);
    }
}

std::shared_ptr<GameStateService::InteractionStateArgs> InteractionZonePlace::NewStateArgs(
    const char* entryPoint) const {
    auto args = std::make_shared<GameStateService::InteractionStateArgs>(entryPoint);
    args->ItemsToDisable = _itemToDisable;
    args->ItemsToEnable = _itemToEnable;
    return args;
}

void InteractionZonePlace::RaiseTriggered(std::shared_ptr<GameStateService::InteractionStateArgs> args) {
    _onInteractionTriggered.Raise(*this, std::move(args));
}

void InteractionZonePlace::RaiseFinished() {
    _onInteractionFinished.Raise(*this);
}

void InteractionZonePlace::ZoneFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_itemToDisable));
    v(ENGINE_FIELD(_itemToEnable));
}

}  // namespace game::CatInteractableObjectsBase
