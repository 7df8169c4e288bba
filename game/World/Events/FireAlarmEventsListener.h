/*
 * Declares a listener that carries an event of IFireAlarmStateService over to
 * ICatInteractionService, with EventsListener deciding when it subscribes and unsubscribes.
 */
#pragma once

#include "engine/core/EventHandle.h"
#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "game/Player/CatInteractionService/ICatInteractionService.h"
#include "game/World/Events/EventsListener.h"
#include "game/World/GameLocations/IFireAlarmStateService.h"

namespace game::Events::Listeners::Game {

// Every water shot of the bathroom's fire hose starts one fire-alarm interaction.
class FireAlarmEventsListener final : public EventsListener,
                                      public engine::Uses<GameLocations::IFireAlarmStateService,
                                                          CatInteractionService::ICatInteractionService> {
    ENGINE_TYPE_NAME(FireAlarmEventsListener)

protected:
    void SubscribeOnEvents() override;
    void UnsubscribeFromEvents() override;

private:
    void OnWaterShot();

    engine::EventHandle _handle;
    // True exactly while _handle belongs to a live subscription, so a second subscribe adds no
    // second handler and a second unsubscribe removes nothing.
    bool _subscribed = false;
};

}  // namespace game::Events::Listeners::Game
