#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

class AnimatorController;

// What an Animator plays: an AnimatorController, or an AnimatorOverrideController that replaces some
// of its clips.
class RuntimeAnimatorController {
public:
    virtual ~RuntimeAnimatorController() = default;

    virtual const std::string& Name() const = 0;
    // The state machine (of the base controller for an override).
    virtual const AnimatorController& Controller() const = 0;
    // The clip that plays where the controller names `clipName`, or null when there is none.
    virtual std::shared_ptr<const AnimationClip> Clip(const std::string& clipName) const = 0;
    // Every clip the states play, overrides applied, in the order of the controller's clips.
    std::vector<std::shared_ptr<const AnimationClip>> AnimationClips() const;
};

}  // namespace engine
