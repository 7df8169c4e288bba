/*
 * Scales the head up or down with one tween at a time and plays the matching animation beside it.
 * Showing and hiding share _tween: each first finishes the running tween, then stores its own and
 * waits for it before changing _shown.
 */
#include "game/Locations/Bath/SkibidiCabin/ToiletHead.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"

namespace game::Locations::Bath::SkibidiCabin {

void ToiletHead::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_animator));
}

engine::Transform& ToiletHead::HeadTransform() const {
    engine::Animator* animator = _animator.Get();
    // Without an animator the component's own transform is scaled instead.
    return animator ? animator->GetTransform() : GetTransform();
}

engine::Task<> ToiletHead::ShowAsync() {
    _tween.Kill(true);
    engine::Tween tween = engine::Tweens::Scale(HeadTransform(), 1.0f, SHOW_SECONDS);
    _tween = tween;
    if (engine::Animator* animator = _animator.Get()) {
        animator->Play(SHOW_ANIMATION);
    }
    co_await tween.WithCancellation(DestroyToken());
    // Another show or hide may have replaced _tween during the wait, so it is cleared only if it
    // still holds this call's tween.
    if (_tween.GetCore() == tween.GetCore()) {
        _tween = {};
    }
    _shown = true;
}

engine::Task<> ToiletHead::Hide() {
    _tween.Kill(true);
    engine::Tween tween = engine::Tweens::Scale(HeadTransform(), HIDDEN_SCALE, HideDuration());
    _tween = tween;
    if (engine::Animator* animator = _animator.Get()) {
        animator->Play(HIDE_ANIMATION);
    }
    co_await tween.WithCancellation(DestroyToken());
    if (_tween.GetCore() == tween.GetCore()) {
        _tween = {};
    }
    _shown = false;
}

void ToiletHead::OnDestroy() {
    _tween.Kill(true);
    _tween = {};
}

}  // namespace game::Locations::Bath::SkibidiCabin

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::SkibidiCabin::ToiletHead);
