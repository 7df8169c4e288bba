/*
 * Keeps the urinal's water state, its record in the toilet service, the effect given to props and
 * the pee spot in step. ChangeWaterState is the one path for all of these, used by the start, the
 * pee and the flush. The handle's turn is separate and serves as a lock against quick repeated
 * clicks.
 */
#include "game/Locations/Bath/Props/Urinal.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"

namespace game::Locations::Bath::Props {

using InteractableObjectsBase::EffectType;

void Urinal::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_flushButton));
    v(ENGINE_FIELD(_renderer));
}

void Urinal::Start() {
    if (_flushButton) {
        _flushTransform = &_flushButton->GetTransform();
        _flushClick = _flushButton->OnClick().Add(this, &Urinal::OnFlushButtonClick);
    }
    // Written back as read: a clean urinal starts its clean period anew at every visit.
    ChangeWaterState(Get<Common::IToiletService>()->IsWaterDirty(ID()));
}

void Urinal::OnDestroy() {
    // Both tweens stop before the click handler is removed.
    _tween.Kill(false);
    _spotTween.Kill(false);
    if (_flushButton) {
        _flushButton->OnClick().Remove(_flushClick);
    }
}

void Urinal::ChangeWaterState(bool isWaterDirty) {
    // Must come before SetEffect, which reads the field.
    _isWaterDirty = isWaterDirty;
    auto service = Get<Common::IToiletService>();
    if (isWaterDirty) {
        service->SetWaterDirty(ID());
    } else {
        service->SetWaterClean({ID(), Type(), UpdateType()});
    }
    SetEffect();
    AnimatePeeSpot(isWaterDirty);
}

void Urinal::AnimatePeeSpot(bool isWaterDirty) {
    // Ends a fade still running, so that two tweens do not pull the alpha in opposite directions
    // when a pee follows a flush.
    _spotTween.Kill(false);
    // The callbacks hold their own copy of the reference and test it on each call, as the renderer
    // may go away during the fade.
    engine::Ref<engine::MeshRenderer> renderer = _renderer;
    if (!renderer) {
        return;
    }
    _spotTween = engine::Tweens::ToAlpha(
                     [renderer] { return renderer ? renderer->GetMaterial().GetColor() : engine::Color(); },
                     [renderer](const engine::Color& color) {
                         if (renderer) {
                             renderer->GetMaterial().SetColor(color);
                         }
                     },
                     isWaterDirty ? 1.0f : 0.0f, SPOT_SECONDS)
                     .SetLink(*this);
}

void Urinal::OnFlushButtonClick() {
    if (!_flushInteractable) {
        return;
    }
    // Cleaned at the click, before the handle turns, so a urinal without a handle transform is
    // flushed too.
    ChangeWaterState(false);
    engine::Transform* handle = _flushTransform.Get();
    if (!handle) {
        return;
    }
    _flushInteractable = false;
    _tween.Kill(false);
    engine::Vector3 euler = handle->EulerAngles();
    // Adds half a turn to the current angle, so two flushes make a full one. From 200 the target
    // is 380, and FastBeyond360 keeps the tween from taking a shorter way to 20.
    euler.z += FLUSH_TURN;
    _tween = engine::Tweens::Rotate(*handle, euler, FLUSH_SECONDS, engine::RotateMode::FastBeyond360)
                 .OnComplete([this] { _flushInteractable = true; })
                 .SetLink(*this);
}

void Urinal::SetEffect() {
    SetInteractableEffect(_isWaterDirty ? EffectType::Dirt : EffectType::Water);
}

}  // namespace game::Locations::Bath::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Props::Urinal);
