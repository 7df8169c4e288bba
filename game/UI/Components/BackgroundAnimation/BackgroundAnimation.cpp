/*
 * Plays a screen's entrance each time the component is enabled: the background image fills up,
 * then the content elements grow from nothing to their own scales one after another. OnEnable
 * starts a task that nobody awaits; it raises OnAnimationFinished when the sequence ends and
 * OnScreenLoaded after that. Destroying the component cancels the wait, and neither event is
 * raised then.
 */
#include "game/UI/Components/BackgroundAnimation/BackgroundAnimation.h"

#include "engine/async/WaitStatus.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace game::UI::Components {

void BackgroundAnimation::OnEnable() {
    AnimateAndNotify().Forget();
}

void BackgroundAnimation::OnDestroy() {
    _appearSequence.Kill();
}

void BackgroundAnimation::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_backgroundImage));
    visitor(ENGINE_FIELD(_screenContent));
    visitor(ENGINE_FIELD(_showDuration));
    visitor(ENGINE_FIELD(_backgroundshowDuration));
}

engine::Task<void> BackgroundAnimation::AnimateAndNotify() {
    co_await AppearAnimation();
    // The awaited animation also returns normally when it was cancelled by destruction, so that
    // case is filtered out here.
    if (!IsDestroyRequested()) {
        OnScreenLoaded.Raise();
    }
}

engine::Task<void> BackgroundAnimation::AppearAnimation() {
    // A second run during the first would record the shrunken scales as the defaults.
    if (_animationIsPlaying) {
        co_return;
    }
    _animationIsPlaying = true;
    _defaultScales.clear();
    engine::Ref<engine::ui::Image> background = _backgroundImage;
    if (engine::ui::Image* image = background.Get()) {
        image->SetFillAmount(0.0f);
    }
    for (const engine::Ref<engine::Transform>& element : _screenContent) {
        if (engine::Transform* transform = element.Get()) {
            // The scale is saved before it is zeroed because it is the tween's target later. An
            // element should be listed once, since a second visit would save zero.
            _defaultScales[transform] = transform->LocalScale();
            transform->SetLocalScale(engine::Vector3::zero);
        }
    }
    _appearSequence.Kill();
    _appearSequence = engine::Tweens::Sequence();
    _appearSequence.SetLink(*this);
    if (background) {
        // The callbacks hold their own reference to the image, which may vanish during the tween;
        // the getter then reports the end value, 1.
        _appearSequence.Append(
            engine::Tweens::To([background] { return background ? background->FillAmount() : 1.0f; },
                               [background](const float& fill) {
                                   if (engine::ui::Image* image = background.Get()) {
                                       image->SetFillAmount(fill);
                                   }
                               },
                               1.0f, _backgroundshowDuration));
    }
    for (const engine::Ref<engine::Transform>& element : _screenContent) {
        if (engine::Transform* transform = element.Get()) {
            _appearSequence.Append(engine::Tweens::Scale(*transform, _defaultScales[transform], _showDuration)
                                       .SetEase(engine::Ease::OutBack));
            _appearSequence.SetDelay(_showDuration * 0.5f);
        }
    }
    engine::Sequence sequence = _appearSequence;
    // NoThrow turns cancellation into a status. The wait runs on a local copy of the sequence
    // handle, so it does not depend on the member.
    const engine::WaitStatus status = co_await sequence.WithCancellation(DestroyToken()).NoThrow();
    if (status == engine::WaitStatus::Canceled) {
        co_return;
    }
    _animationIsPlaying = false;
    OnAnimationFinished.Raise();
}

}  // namespace game::UI::Components

ENGINE_REGISTER_COMPONENT(game::UI::Components::BackgroundAnimation);
