#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/RuntimeAnimatorController.h"

namespace engine {

// A controller that plays another's state machine with some clips replaced, by the name of the clip
// they replace ("Idle" -> a bored idle). Parameters and states are the base's.
class AnimatorOverrideController final : public RuntimeAnimatorController {
public:
    explicit AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> base);

    const std::string& Name() const override;
    const AnimatorController& Controller() const override;
    std::shared_ptr<const AnimationClip> Clip(const std::string& clipName) const override;

    const std::shared_ptr<const RuntimeAnimatorController>& Base() const noexcept { return _base; }
    // Replaces the clip named `originalName`; null restores the base's clip.
    void SetClip(const std::string& originalName, std::shared_ptr<const AnimationClip> clip);
    // The clip playing in place of `originalName` (the base's when not overridden).
    std::shared_ptr<const AnimationClip> GetClip(const std::string& originalName) const {
        return Clip(originalName);
    }
    std::size_t OverridesCount() const noexcept { return _overrides.size(); }

private:
    std::shared_ptr<const RuntimeAnimatorController> _base;
    std::vector<std::pair<std::string, std::shared_ptr<const AnimationClip>>> _overrides;
};

}  // namespace engine
