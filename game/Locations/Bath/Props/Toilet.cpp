/*
 * Runs the toilet's lid and flush and keeps the water state in step with the toilet service.
 * Clicks arrive through handlers added in StartStep and removed in DestroyStep. Two flags lock out
 * further clicks while the lid or the handle is turning. A finished flush goes through
 * ChangeWaterState, which updates the field, the service and the effect given to props.
 */
#include "game/Locations/Bath/Props/Toilet.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"

namespace game::Locations::Bath::Props {

using InteractableObjectsBase::EffectType;

void Toilet::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_flushButton));
    v(ENGINE_FIELD(_lid));
}

void Toilet::Start() {
    StartStep();
}

void Toilet::OnDestroy() {
    DestroyStep();
}

void Toilet::StartStep() {
    if (_lid) {
        _lidTransform = &_lid->GetTransform();
        _lidClick = _lid->OnClick().Add(this, &Toilet::OnLidClick);
    }
    if (_flushButton) {
        _flushTransform = &_flushButton->GetTransform();
        _flushClick = _flushButton->OnClick().Add(this, &Toilet::OnFlushButtonClick);
    }
    // The state is read but not written back, so spawning a toilet leaves the service's record as
    // it was.
    _isWaterDirty = Get<Common::IToiletService>()->IsWaterDirty(ID());
    SetEffect();
}

void Toilet::DestroyStep() {
    if (_lid) {
        _lid->OnClick().Remove(_lidClick);
    }
    if (_flushButton) {
        _flushButton->OnClick().Remove(_flushClick);
    }
    _lidTween.Kill(false);
    _flushSequence.Kill(false);
}

bool Toilet::IsInteractable(const InteractableObjectsBase::StatableObject& object) const {
    // The opened flag flips when the lid starts to turn, so the second flag is needed to refuse
    // props until the turn is over.
    return InteractableObject::IsInteractable(object) && _isLidOpened && _lidInteractable;
}

void Toilet::OnFlushButtonClick() {
    FlushButtonClick().Forget();
}

// The water becomes clean after the handle is back, 0.6 + 0.35 = 0.95 s after the click. With no
// handle the animation returns at once and the water is cleaned straight away.
engine::Task<> Toilet::FlushButtonClick() {
    if (!_flushInteractable) {
        co_return;
    }
    _flushInteractable = false;
    co_await FlushAnimation();
    _flushInteractable = true;
    ChangeWaterState(false);
}

engine::Task<> Toilet::FlushAnimation() {
    _flushSequence.Kill(false);
    engine::Transform* handle = _flushTransform.Get();
    if (!handle) {
        co_return;
    }
    // x and y are kept as they stand; z goes to 30 and then to 0, whatever it was before.
    const engine::Vector3 euler = handle->EulerAngles();
    _flushSequence = engine::Tweens::Sequence();
    _flushSequence
        .Append(engine::Tweens::Rotate(*handle, {euler.x, euler.y, FLUSH_ANGLE}, FLUSH_DOWN_SECONDS)
                    .SetEase(engine::Ease::InQuart))
        .Append(engine::Tweens::Rotate(*handle, {euler.x, euler.y, 0}, FLUSH_UP_SECONDS));
    co_await _flushSequence.WithCancellation(DestroyToken());
}

void Toilet::OnLidClick() {
    if (!_lidInteractable) {
        return;
    }
    // Checked before the lock is taken: the lock is lifted when the tween completes, so without a
    // tween it would stay shut.
    engine::Transform* lid = _lidTransform.Get();
    if (!lid) {
        return;
    }
    _lidInteractable = false;
    // Flipped first because the target angle depends on it: a shut lid at 85 becomes opened and
    // turns to 0.
    _isLidOpened = !_isLidOpened;
    _lidTween.Kill(false);
    const engine::Vector3 euler = lid->EulerAngles();
    _lidTween = engine::Tweens::Rotate(*lid, {_isLidOpened ? LID_OPEN_X : LID_CLOSED_X, euler.y, euler.z},
                                       LID_SECONDS)
                    .OnComplete([this] { _lidInteractable = true; })
                    .SetLink(*this);
}

void Toilet::SetWaterState(bool isWaterDirty) {
    auto service = Get<Common::IToiletService>();
    if (isWaterDirty) {
        service->SetWaterDirty(ID());
    } else {
        service->SetWaterClean({ID(), Type(), UpdateType()});
    }
}

void Toilet::ChangeWaterState(bool isWaterDirty) {
    // Set before SetEffect, which chooses the effect from this field.
    _isWaterDirty = isWaterDirty;
    SetWaterState(isWaterDirty);
    SetEffect();
}

void Toilet::SetEffect() {
    SetInteractableEffect(_isWaterDirty ? EffectType::Dirt : EffectType::Water);
}

}  // namespace game::Locations::Bath::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Props::Toilet);
