/*
 * Builds the squash-and-stretch tween and ties it to taps. TapBounce::Start records the transform,
 * its scale at that moment and the step time, and subscribes Bounce to the clickable. Each
 * accepted tap then builds a fresh sequence from that recorded scale, so bounces do not drift.
 * Stop unsubscribes and forgets the transform.
 */
#include "game/Locations/Street/Props/DecorBounce.h"

#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"

namespace game::Locations::Street::Props {

engine::Sequence DecorBounce(engine::Transform& transform, const engine::Vector3& initial, float step) {
    const float x = initial.x;
    const float y = initial.y;
    const float z = initial.z;
    engine::Sequence sequence = engine::Tweens::Sequence();
    // From (1, 2, 3) the targets are (1.3, 1.2, 1.3), (0.8, 2.4, 2.4), (1.1, 1.8, 1.1) and (1, 2,
    // 3).
    for (const engine::Vector3& scale :
         {engine::Vector3(1.3f * x, 0.6f * y, 1.3f * x), engine::Vector3(0.8f * x, 1.2f * y, 0.8f * z),
          engine::Vector3(1.1f * x, 0.9f * y, 1.1f * x), engine::Vector3(x, y, z)}) {
        sequence.Append(engine::Tweens::Scale(transform, scale, step).SetEase(engine::Ease::InOutSine));
    }
    return sequence;
}

void TapBounce::Start(engine::Transform& transform, Cat::PropsInteraction::ClickableObject* clickable,
                      float step) {
    _transform = &transform;
    _initialScale = transform.LocalScale();
    _step = step;
    _sequence = engine::Tweens::Sequence();
    if (clickable) {
        _click = clickable->OnClick().Add([this] { Bounce(); });
    }
}

void TapBounce::Bounce() {
    // The transform is null before Start and after Stop, which makes a call then do nothing.
    if (!_transform || _sequence.IsPlaying()) {
        return;
    }
    _sequence.Kill();
    _sequence = DecorBounce(*_transform, _initialScale, _step);
}

void TapBounce::Stop(Cat::PropsInteraction::ClickableObject* clickable) {
    if (clickable) {
        clickable->OnClick().Remove(_click);
    }
    _sequence.Kill();
    _transform = nullptr;
}

}  // namespace game::Locations::Street::Props
