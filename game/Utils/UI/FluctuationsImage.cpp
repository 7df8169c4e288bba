/*
 * Swings its object's roll back and forth in an endless tween sequence that Start builds around a
 * random centre and OnDestroy kills.
 */
#include "game/Utils/UI/FluctuationsImage.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"

namespace game::Utils::UI {

void FluctuationsImage::Start() {
    engine::Transform& transform = GetTransform();
    const float z0 = transform.EulerAngles().z;
    _zRotation = engine::Random::Range(z0 - 10.0f, z0 + 10.0f);
    // Begins at the low end of the swing, with x and y set to zero. With a centre of 25 and the
    // default offset of 15, the roll starts at 10, goes to 40 and returns.
    transform.SetEulerAngles({0.0f, 0.0f, _zRotation - _offsetRotation});
    _sequence = engine::Tweens::Sequence();
    _sequence
        .Append(engine::Tweens::Rotate(transform, {0.0f, 0.0f, _zRotation + _offsetRotation}, _duration)
                    .SetUpdate(true))
        .Append(engine::Tweens::Rotate(transform, {0.0f, 0.0f, _zRotation - _offsetRotation}, _duration)
                    .SetUpdate(true))
        .SetLoops(-1);
}

void FluctuationsImage::OnDestroy() {
    _sequence.Kill(false);
}

void FluctuationsImage::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_offsetRotation));
    v(ENGINE_FIELD(_duration));
}

ENGINE_REGISTER_COMPONENT(FluctuationsImage);

}  // namespace game::Utils::UI
