#pragma once

#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Transform;
}

namespace game::Locations::Street::Props {

// The decor's squash and stretch: four local-scale steps of `step` seconds each (in-out sine), ending at
// `initial`. The first and third steps give the depth the width's factor of x.
engine::Sequence DecorBounce(engine::Transform& transform, const engine::Vector3& initial, float step);

}  // namespace game::Locations::Street::Props
