/*
 * Plays the shared appear sequence on each enabling and reports its progress through two events.
 * OnEnable starts AnimateAndNotify without waiting; that awaits AppearAnimation, which raises
 * OnAnimationFinished itself, so OnScreenLoaded comes after it.
 */
#include "game/Hud/UI/Components/BackgroundAnimation/BackgroundAnimation.h"

#include "engine/async/WaitStatus.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"
#include "game/Hud/UI/Components/BackgroundAnimation/AppearSequence.h"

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
    // AppearAnimation also returns normally when cancelled by destruction, so this check keeps the
    // event from being raised on a dying component.
    if (!IsDestroyRequested()) {
        OnScreenLoaded.Raise();
    }
}

engine::Task<void> BackgroundAnimation::AppearAnimation() {
    if (_animationIsPlaying) {
        co_return;
    }
    _animationIsPlaying = true;
    // With the default durations this is 0.5 s of fill, 0.2 s per element and a delay of 0.2 * 0.5
    // = 0.1 s.
    StartAppearSequence(_appearSequence, *this, _backgroundImage, _screenContent, _defaultScales,
                        {_backgroundshowDuration, _showDuration, _showDuration * 0.5f});
    engine::Sequence sequence = _appearSequence;
    const engine::WaitStatus status = co_await sequence.WithCancellation(DestroyToken()).NoThrow();
    // The wait is cancelled by the destroy token, so the flag may stay set: the component won't
    // play again.
    if (status == engine::WaitStatus::Canceled) {
        co_return;
    }
    _animationIsPlaying = false;
    OnAnimationFinished.Raise();
}

}  // namespace game::UI::Components

ENGINE_REGISTER_COMPONENT(game::UI::Components::BackgroundAnimation);
