#pragma once

#include "engine/async/Task.h"
#include "engine/rx/IReadOnlyReactiveProperty.h"
#include "game/Player/Cat/BodyPartType.h"
#include "game/Player/Cat/Services/CatAnimation.h"

namespace engine {
class Animator;
}

namespace game::Cat {

// Plays the cat's animations by CatAnimation value and sets its animator's parameters.
class ICatAnimationService {
public:
    virtual ~ICatAnimationService() = default;

    // While true, SetCatAnimation refuses every request.
    virtual const engine::IReadOnlyReactiveProperty<bool>& IsBlockSetAnimation() const = 0;
    virtual void SetCatAnimator(engine::Animator& animator) = 0;
    // Ends when the value's fixed duration has passed; at once for other values and refused requests.
    virtual engine::Task<> SetCatAnimation(CatAnimation animation, bool isMovementAnimation = false) = 0;
    virtual void SetCatBodyAnimation(BodyPartType bodyPartType) = 0;
    virtual void SetMoveSpeed(float speed) = 0;
    virtual void SetCartMoveSpeed(float speed) = 0;
    virtual void SetCartDirection(float direction) = 0;
    virtual void SetJumpDirection(float direction) = 0;
    virtual void SetJumpTrick(int trick) = 0;
    virtual void SetMoveDirection(bool isRight) = 0;
    virtual void SetStopVariant(int variant) = 0;
    virtual void SetStopFromRun(bool stopFromRun) = 0;
    // Damped towards (x, y) over one physics step.
    virtual void SetCatStretch(float x, float y) = 0;
    virtual void ResetTrigger(CatAnimation animation) = 0;
    virtual void SetBlockState(bool value) = 0;
};

}  // namespace game::Cat
