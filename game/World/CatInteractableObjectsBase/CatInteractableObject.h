#pragma once

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Uses.h"
#include "engine/tween/Tween.h"
#include "game/Care/Properties/IPropertyActivityService.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/World/CatInteractableObjectsBase/ICatInteractable.h"

namespace game::Cat {
class Cat;
}

namespace game::CatInteractableObjectsBase {

// The base of every place: the activity check that guards it, with the refusal shake, and the roll-back
// of a refused dropped cat to the ground. A place that is given more derives from
// engine::UsesMore<CatInteractableObject, ...>.
class CatInteractableObject : public engine::Component,
                              public ICatInteractable,
                              public engine::Uses<Properties::IPropertyActivityService,
                                                  Cat::ICatAnimationService, Cat::ISpawnCatService> {
public:
    static constexpr float CAT_ROLLBACK_DURATION = 0.2f;

    Properties::ActivityType ActivityType() const override { return _activityType; }
    void SetActivityType(Properties::ActivityType type) { _activityType = type; }
    InteractableObjectsBase::InteractableOutline* InteractableOutline() const override {
        return _interactableOutline.Get();
    }

    // Asks the needs; a refusal plays NEGATIVE_FEEDBACK (not awaited). No effect on the needs.
    bool CheckPossibilityInteraction();
    // For a dropped cat: allowed gives true at once; refused moves the cat to y 0 over 0.2 s, then plays
    // NEGATIVE_FEEDBACK and gives false. Cancelled with the place.
    engine::Task<bool> CheckPossibilityInteractAndCatRollback();

    void OnDestroy() override;
    ENGINE_FIELDS(CatInteractableObject);

protected:
    Properties::IPropertyActivityService& ActivityService() const {
        return *Get<Properties::IPropertyActivityService>();
    }
    Cat::ICatAnimationService& CatAnimations() const { return *Get<Cat::ICatAnimationService>(); }
    Cat::ISpawnCatService& SpawnCat() const { return *Get<Cat::ISpawnCatService>(); }

    // The roll-back's tween (for tests and subclasses that stop it early).
    const engine::Tween& RollbackTween() const { return _tween; }

private:
    void PlayRefusal();

    Properties::ActivityType _activityType = Properties::ActivityType::None;
    engine::Ref<InteractableObjectsBase::InteractableOutline> _interactableOutline;
    engine::Ref<Cat::Cat> _cat;
    engine::Tween _tween;
};

}  // namespace game::CatInteractableObjectsBase
