/*
 * Frightens the cat when the fire alarm goes off. Start finds the cat and subscribes to the alarm
 * state, OnFireAlarmState reacts to SIGNAL alone, and OnDestroy ends the subscription. Construct
 * must run before Start, or nothing is subscribed.
 */
#include "game/Cat/FireAlarmCatInteraction.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/ComponentInjector.h"
#include "game/Cat/Cat.h"
#include "game/Cat/CatStateMachine/StateChangeRequest/CatInteractionRequest.h"
#include "game/Cat/Services/ICatAnimationService.h"
#include "game/Cat/Services/ISpawnCatService.h"
#include "game/GameLocations/IFireAlarmStateService.h"

namespace game::Cat {

void FireAlarmCatInteraction::Construct(
    std::shared_ptr<GameLocations::IFireAlarmStateService> fireAlarmStateService,
    std::shared_ptr<ISpawnCatService> spawnCatService,
    std::shared_ptr<ICatAnimationService> catAnimationService) {
    _fireAlarmStateService = std::move(fireAlarmStateService);
    _spawnCatService = std::move(spawnCatService);
    _catAnimationService = std::move(catAnimationService);
}

void FireAlarmCatInteraction::Start() {
    if (!_fireAlarmStateService) {
        return;
    }
    // GetCat throws while no cat has been spawned, so the cat must exist before this component
    // starts.
    _cat.Reset(&_spawnCatService->GetCat());
    _direAlarmStateDisposable = _fireAlarmStateService->CurrentFireAlarmState().Subscribe(
        [this](GameLocations::FireAlarmState state) { OnFireAlarmState(state); });
}

void FireAlarmCatInteraction::OnDestroy() {
    // The callback captures this, so the subscription must not outlive the component. It is empty
    // when Start returned early.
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
    // Comes after the request: if that enters the interaction state, its entry asks for
    // FORCE_IDLE, which SCARY then has to follow.
    _catAnimationService->SetCatAnimation(CatAnimation::SCARY, false).Forget();
}

}  // namespace game::Cat

ENGINE_REGISTER_COMPONENT(game::Cat::FireAlarmCatInteraction);
