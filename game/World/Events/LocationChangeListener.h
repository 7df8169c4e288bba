#pragma once

#include "engine/async/Task.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "game/Player/Cat/CatStateMachine/ICatStateMachine.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Player/CatInteractionService/ICatInteractionService.h"
#include "game/World/Events/EventsListener.h"
#include "game/World/GameLocations/ILocationService.h"
#include "game/World/GameLocations/IPathService.h"

namespace game::Cat {
class Cat;
}

namespace game::Events::Listeners::Game {

// Whenever a location starts to load: the running cat interaction is cancelled and the cat, reset by
// force to idle, upright and kinematic, stands on the old location's path at x 0 before the old
// location goes. The start-up load comes before the cat exists: until the cat has been spawned only the
// interaction is cancelled.
class LocationChangeListener final
    : public EventsListener,
      public engine::Uses<GameLocations::ILocationService, CatInteractionService::ICatInteractionService,
                          Cat::ICatAnimationService, Cat::ISpawnCatService, Cat::ICatStateMachine,
                          GameLocations::IPathService, engine::Lifetime> {
    ENGINE_TYPE_NAME(LocationChangeListener)

public:
    void Initialize() override;

protected:
    void SubscribeOnEvents() override;
    void UnsubscribeFromEvents() override;

private:
    engine::Task<void> WaitForCat(engine::CancellationToken token);
    void OnLocationLoadingStarted(const GameLocations::LocationSwitchData& data);

    engine::Ref<Cat::Cat> _cat;
    engine::EventHandle _handle;
    bool _subscribed = false;
};

}  // namespace game::Events::Listeners::Game
