/*
 * Answers clip lookups from its own list of replacements first and passes everything else, the
 * name, the state machine and clips not replaced, on to the base controller, which may itself be
 * an override.
 */
#include "engine/anim/AnimatorOverrideController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/anim/AnimatorController.h"

namespace engine {

AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> base)
    : _base(std::move(base)) {
    if (!_base)
        throw std::invalid_argument("AnimatorOverrideController needs a base controller");
}

const std::string& AnimatorOverrideController::Name() const {
    return _base->Name();
}

const AnimatorController& AnimatorOverrideController::Controller() const {
    return _base->Controller();
}

std::shared_ptr<const AnimationClip> AnimatorOverrideController::Clip(const std::string& clipName) const {
    for (const auto& [name, clip] : _overrides) {
        if (name == clipName)
            return clip;
    }
    return _base->Clip(clipName);
}

void AnimatorOverrideController::SetClip(const std::string& originalName,
                                         std::shared_ptr<const AnimationClip> clip) {
    // Erasing first keeps at most one entry per name, so Clip cannot return an outdated
    // replacement. A null clip ends here, and lookups reach the base again.
    std::erase_if(_overrides, [&](const auto& entry) { return entry.first == originalName; });
    if (clip)
        _overrides.emplace_back(originalName, std::move(clip));
}

}  // namespace engine
