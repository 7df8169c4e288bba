/*
 * Adds the food screen to the shared idle logic. Opening it takes the lock and shows the base
 * idle; closing it releases the lock and lets SetNeedIdleAnimationController decide. Level changes
 * are ignored while the screen is open or the lock is held.
 */
#include "game/Care/PropertyVisualizers/CatHungryVisualizer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/ComponentInjector.h"

namespace game::PropertyVisualizers {

void CatHungryVisualizer::Start() {
    IdleVisualizer::Start();
    FoodSystem::IFoodService* food = Food();
    // HandleFoodScreen uses Visualizing() unchecked, so there must be no subscription without it.
    if (!food || !Visualizing()) {
        return;
    }
    engine::Ref<CatHungryVisualizer> self(this);
    _foodScreen = food->IsOpenedScreenCommand().AsObservable().Subscribe([self](const bool& opened) {
        if (self) {
            self->HandleFoodScreen(opened);
        }
    });
}

void CatHungryVisualizer::OnDestroy() {
    if (_foodScreen) {
        _foodScreen->Dispose();
        _foodScreen.reset();
    }
    IdleVisualizer::OnDestroy();
}

void CatHungryVisualizer::HandleFoodScreen(bool opened) {
    if (opened) {
        _isFoodScreenOpened = true;
        Visualizing()->SetLockerHandlePropertyStatus(true);
        SetBaseIdleAnimationController();
        return;
    }
    _isFoodScreenOpened = false;
    Visualizing()->SetLockerHandlePropertyStatus(false);
    // Fed above the threshold: the next step puts the base back and lets the others decide.
    if (!AtOrBelowThreshold(Properties::PropertyType::Satiety)) {
        // Marking the need's idle as on makes the call below take its switch-back branch, the one
        // that fires PropertyUpdated.
        SetIsNewIdleController(true);
    }
    SetNeedIdleAnimationController();
}

void CatHungryVisualizer::HandlePropertyLevelChanged(float, float) {
    if (_isFoodScreenOpened || Visualizing()->LockerHandleProperty()) {
        return;
    }
    SetNeedIdleAnimationController();
}

}  // namespace game::PropertyVisualizers

ENGINE_REGISTER_COMPONENT(game::PropertyVisualizers::CatHungryVisualizer);
