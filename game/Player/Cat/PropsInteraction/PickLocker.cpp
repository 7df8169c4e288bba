/*
 * Plays the shake of a locked prop as a two-step scale sequence around the scale recorded at
 * Start.
 */
#include "game/Player/Cat/PropsInteraction/PickLocker.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game::Cat::PropsInteraction {

namespace {

constexpr float SQUEEZE = 0.85f;
constexpr float HALF_DURATION = 0.125f;

}  // namespace

void PickLocker::Start() {
    // Until this has run _defaultScale is one, and shaking a prop of another size would leave it
    // at that scale.
    _defaultScale = GetTransform().LocalScale();
}

void PickLocker::ShakeAnimation() {
    _tryPicked.Raise(this);
    if (_animationSequence.IsActive()) {
        // Completes the running shake, so a repeated press starts from the default scale rather
        // than a half-squeezed one.
        _animationSequence.Kill(true);
    }
    engine::Transform& transform = GetTransform();
    // A prop at scale 2 shrinks to 1.7 in 0.125 s and is back at 2 after 0.25 s.
    _animationSequence = engine::Tweens::Sequence();
    _animationSequence
        .Append(engine::Tweens::Scale(transform, _defaultScale * SQUEEZE, HALF_DURATION)
                    .SetEase(engine::Ease::InSine))
        .Append(
            engine::Tweens::Scale(transform, _defaultScale, HALF_DURATION).SetEase(engine::Ease::OutBack));
}

void PickLocker::OnDestroy() {
    if (_animationSequence.IsActive()) {
        _animationSequence.Kill(true);
    }
}

}  // namespace game::Cat::PropsInteraction

ENGINE_REGISTER_COMPONENT(game::Cat::PropsInteraction::PickLocker);
