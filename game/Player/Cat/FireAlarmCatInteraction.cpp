/*
 * Turns the fire alarm's state into a frightened cat. Start subscribes to the alarm, each SIGNAL
 * then asks the cat to change state and plays the scared animation, and OnDestroy drops the
 * subscription, whose handler captures this.
 */
#include "game/Player/Cat/FireAlarmCatInteraction.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/ComponentInjector.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatInteractionRequest.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/World/GameLocations/IFireAlarmStateService.h"

namespace game::Cat {

void FireAlarmCatInteraction::Start() {
    if (!Get<GameLocations::IFireAlarmStateService>()) {
        return;
    }
    // The cat is taken before subscribing because an alarm that is already signalling calls
    // OnFireAlarmState as soon as the subscription is made.
    _cat.Reset(&Get<ISpawnCatService>()->GetCat());
    _direAlarmStateDisposable =
        Get<GameLocations::IFireAlarmStateService>()->CurrentFireAlarmState().Subscribe(
            [this](GameLocations::FireAlarmState state) { OnFireAlarmState(state); });
}

void FireAlarmCatInteraction::OnDestroy() {
    // Null when Start found no alarm service.
    if (_direAlarmStateDisposable) {
        _direAlarmStateDisposable->Dispose();
        _direAlarmStateDisposable.reset();
    }
}

void FireAlarmCatInteraction::OnFireAlarmState(GameLocations::FireAlarmState state) {
    if (state != GameLocations::FireAlarmState::SIGNAL) {
        return;
    }
    if (Cat* cat = _cat.Get()) {
        cat->StateChangeRequest(CatInteractionRequest{});
    }
    // Requested even when the cat refuses the state change or _cat is empty.
    Get<ICatAnimationService>()->SetCatAnimation(CatAnimation::SCARY, false).Forget();
}

}  // namespace game::Cat

ENGINE_REGISTER_COMPONENT(game::Cat::FireAlarmCatInteraction);
