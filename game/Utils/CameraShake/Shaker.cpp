#include "game/Utils/CameraShake/Shaker.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"

namespace game::Utils::CameraShake {

namespace {

// Render: after the platform's clear (0), before video targets and cameras. End of frame: before tasks.
constexpr int SHOW_ORDER = 10;
constexpr int HIDE_ORDER = 0;

}  // namespace

engine::Task<> Shaker::Shake(engine::CancellationToken cancellationToken) {
    return Shake(_shakeDuration, _strength, _vibrato, std::move(cancellationToken));
}

engine::Task<> Shaker::Shake(float shakeDuration, float strength, int vibrato,
                             engine::CancellationToken cancellationToken) {
    InstallFrameHooks();
    if (_shakerTween.IsActive()) {
        _shakerTween.Kill(false);
    }
    _offset = engine::Vector3::zero;
    const engine::Ref<Shaker> self(this);
    _shakerTween = engine::Tweens::ShakeOffset(
        [self](const engine::Vector3& offset) {
            if (self) {
                self->_offset = offset;
            }
        },
        shakeDuration, strength, vibrato, _randomness, true);
    _shakerTween.SetLink(GetGameObject());
    const engine::Tween tween = _shakerTween;
    co_await tween.WithCancellation(std::move(cancellationToken)).NoThrow();
    // A newer shake owns the offset from its start.
    if (self && self->_shakerTween.GetCore() == tween.GetCore()) {
        self->_offset = engine::Vector3::zero;
    }
}

void Shaker::InstallFrameHooks() {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    if (_showHook.IsValid() || !runtime) {
        return;
    }
    engine::PlayerLoop& loop = runtime->Loop();
    // After the frame's clear, before the cameras draw; taken off before end-of-frame work runs.
    _showHook = loop.Add(engine::LoopPhase::Render, SHOW_ORDER, [this] { ShowOffset(); });
    _hideHook = loop.Add(engine::LoopPhase::EndOfFrame, HIDE_ORDER, [this] { HideOffset(); });
}

void Shaker::ShowOffset() {
    if (_offsetShown || _offset == engine::Vector3::zero) {
        return;
    }
    engine::Transform& transform = GetTransform();
    _restPosition = transform.LocalPosition();
    _shownPosition = _restPosition + _offset;
    transform.SetLocalPosition(_shownPosition);
    _offsetShown = true;
}

void Shaker::HideOffset() {
    if (!_offsetShown) {
        return;
    }
    _offsetShown = false;
    engine::Transform& transform = GetTransform();
    // Moved by someone else meanwhile: that position wins.
    if (transform.LocalPosition() == _shownPosition) {
        transform.SetLocalPosition(_restPosition);
    }
}

void Shaker::AddFluctuation(float shakeDuration) {
    engine::Transform& transform = GetTransform();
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
    HideOffset();
    _showHook.Remove();
    _hideHook.Remove();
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
