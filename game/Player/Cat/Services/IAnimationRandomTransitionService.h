#pragma once

#include "game/Player/Cat/Services/AnimationRandomArgs.h"

namespace engine {
class Animator;
}

namespace game::Cat {

// Fires one animator trigger again and again at random intervals (the sleeping cat's idle actions).
class IAnimationRandomTransitionService {
public:
    virtual ~IAnimationRandomTransitionService() = default;
    virtual void SetCatAnimator(engine::Animator& animator) = 0;
    // Starts the loop unawaited; does nothing while a loop runs.
    virtual void PlayIdleAction(const AnimationRandomArgs& args) = 0;
    // Ends the running loop, if any.
    virtual void StopIdleAction() = 0;
};

}  // namespace game::Cat
