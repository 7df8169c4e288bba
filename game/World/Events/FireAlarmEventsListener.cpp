/*
 * Turns each water shot of the fire-alarm service into an interaction request for as long as the
 * listener is subscribed.
 */
#include "game/World/Events/FireAlarmEventsListener.h"

#include "game/Player/CatInteractionService/Interactions/FireAlarmInteraction.h"

namespace game::Events::Listeners::Game {

void FireAlarmEventsListener::SubscribeOnEvents() {
    if (_subscribed) {
        return;
    }
    // The handle is kept because Remove needs it to take this handler off the event.
    _handle = Get<GameLocations::IFireAlarmStateService>()->WaterShot().Add(
        this, &FireAlarmEventsListener::OnWaterShot);
    _subscribed = true;
}

void FireAlarmEventsListener::UnsubscribeFromEvents() {
    if (!_subscribed) {
        return;
    }
    Get<GameLocations::IFireAlarmStateService>()->WaterShot().Remove(_handle);
    _subscribed = false;
}

void FireAlarmEventsListener::OnWaterShot() {
    // Forget lets the event handler return without waiting for the interaction to end.
    Get<CatInteractionService::ICatInteractionService>()
        ->InteractAsync<CatInteractionService::Interactions::FireAlarmInteraction>()
        .Forget();
}

}  // namespace game::Events::Listeners::Game
