#pragma once

#include <utility>

namespace game::Cat {

// One idle-action loop: a count n drawn from randomRange (lowest, highest + 1) per pass, the trigger to
// fire and the lengths of the base idle loop and of the action.
struct AnimationRandomArgs {
    AnimationRandomArgs() = default;
    AnimationRandomArgs(std::pair<int, int> range, int trigger, float animationLength)
        : randomRange(range),
          triggerHash(trigger),
          baseAnimationLength(animationLength),
          actionAnimationLength(animationLength) {}

    std::pair<int, int> randomRange{0, 1};
    bool isActionFirst = false;
    int triggerHash = 0;
    float delayBeforeAction = 0.0f;
    float baseAnimationLength = 0.0f;
    float actionAnimationLength = 0.0f;
};

}  // namespace game::Cat
