#include "game/Locations/Street/Props/DecorBounce.h"

#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace game::Locations::Street::Props {

engine::Sequence DecorBounce(engine::Transform& transform, const engine::Vector3& initial, float step) {
    const float x = initial.x;
    const float y = initial.y;
    const float z = initial.z;
    engine::Sequence sequence = engine::Tweens::Sequence();
    for (const engine::Vector3& scale :
         {engine::Vector3(1.3f * x, 0.6f * y, 1.3f * x), engine::Vector3(0.8f * x, 1.2f * y, 0.8f * z),
          engine::Vector3(1.1f * x, 0.9f * y, 1.1f * x), engine::Vector3(x, y, z)}) {
        sequence.Append(engine::Tweens::Scale(transform, scale, step).SetEase(engine::Ease::InOutSine));
    }
    return sequence;
}

}  // namespace game::Locations::Street::Props
