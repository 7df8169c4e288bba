#pragma once

#include <string_view>

namespace engine {

// The state a layer plays. shortNameHash is the hash of the state's own name ("Idle"), fullPathHash
// that of "<layer name>.<state name>" ("Base Layer.Idle"). normalizedTime counts clip lengths since
// the state began (1.5 = half way through the second loop; a clip that does not loop goes past 1).
// length is the clip's length divided by the state's speed.
struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;
    float normalizedTime = 0.0f;
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    // True for the short name or the full path.
    bool IsName(std::string_view name) const;
};

}  // namespace engine
