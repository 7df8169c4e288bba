/*
 * Position shakes run as tweens on the component's own transform; a coroutine awaits each one and
 * afterwards writes the recorded local position back. Rolls are separate rotation sequences built
 * from the angles at the call. The tween and sequence handles are kept in fields, so a later shake
 * or the component's destruction can kill what is running. Stored settings are read when a shake
 * or roll starts, so changing them affects the next one.
 */
#include "game/Utils/CameraShake/Shaker.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"

namespace game::Utils::CameraShake {

engine::Task<> Shaker::Shake(engine::CancellationToken cancellationToken) {
    return Shake(_shakeDuration, _strength, _vibrato, std::move(cancellationToken));
}

engine::Task<> Shaker::Shake(float shakeDuration, float strength, int vibrato,
                             engine::CancellationToken cancellationToken) {
    engine::Transform& transform = GetTransform();
    _originalPosition = transform.LocalPosition();
    if (_shakerTween.IsActive()) {
        _shakerTween.Kill(false);
    }
    _shakerTween = engine::Tweens::ShakePosition(transform, shakeDuration, strength, vibrato, _randomness,
                                                 false, true, engine::ShakeRandomnessMode::Full);
    // The wait holds its own copy of the handle, because another call can overwrite the field
    // while this coroutine is suspended.
    const engine::Tween tween = _shakerTween;
    const engine::Ref<Shaker> self(this);
    co_await tween.WithCancellation(std::move(cancellationToken)).NoThrow();
    // The component may be destroyed during the wait, so after resuming its members are reached
    // only through this reference.
    if (self) {
        self->GetTransform().SetLocalPosition(self->_originalPosition);
    }
}

void Shaker::AddFluctuation(float shakeDuration) {
    engine::Transform& transform = GetTransform();
    // Read once, so all three legs share one base: from roll 0 with offset 3 and duration 1, the
    // targets are 3 at 0.25 s, -3 at 0.75 s and 0 at 1 s.
    const engine::Vector3 e = transform.EulerAngles();
    _sequence = engine::Tweens::Sequence();
    _sequence
        .Append(engine::Tweens::Rotate(transform, {e.x, e.y, e.z + _offsetRotation}, 0.25f * shakeDuration))
        .Append(engine::Tweens::Rotate(transform, {e.x, e.y, e.z - _offsetRotation}, 0.5f * shakeDuration))
        .Append(engine::Tweens::Rotate(transform, e, 0.25f * shakeDuration));
}

void Shaker::ShakeAnimation() {
    Shake(engine::CancellationToken::None()).Forget();
}

void Shaker::Configure(const ShakerConfig& config) {
    _shakeDuration = config._shakeDuration;
    _strength = config._strength;
    _vibrato = config._vibrato;
    _randomness = config._randomness;
    _offsetRotation = config._offsetRotation;
}

void Shaker::OnDestroy() {
    _shakerTween.Kill(false);
    _sequence.Kill(false);
}

void Shaker::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_shakeDuration));
    v(ENGINE_FIELD(_strength));
    v(ENGINE_FIELD(_vibrato));
    v(ENGINE_FIELD(_randomness));
    v(ENGINE_FIELD(_offsetRotation));
}

ENGINE_REGISTER_COMPONENT(Shaker);

}  // namespace game::Utils::CameraShake
