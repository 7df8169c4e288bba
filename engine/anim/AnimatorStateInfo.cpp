/*
 * Matches a name to a state by hash alone.
 */
#include "engine/anim/AnimatorStateInfo.h"

#include "engine/anim/Animator.h"

namespace engine {

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int hash = Animator::StringToHash(name);
    // The short name matches whatever the layer.
    return hash == shortNameHash || hash == fullPathHash;
}

}  // namespace engine
