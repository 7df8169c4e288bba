/*
 * Lists the clips that play by asking the virtual Clip for each name among the controller's own
 * clips, so overrides apply and names without a clip drop out.
 */
#include "engine/anim/RuntimeAnimatorController.h"

#include "engine/anim/AnimatorController.h"

namespace engine {

std::vector<std::shared_ptr<const AnimationClip>> RuntimeAnimatorController::AnimationClips() const {
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    for (const auto& own : Controller().OwnClips()) {
        if (auto clip = Clip(own->Name()))
            clips.push_back(std::move(clip));
    }
    return clips;
}

}  // namespace engine
