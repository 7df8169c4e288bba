/*
 * Plays a character's animator triggers and scales its bubble in and out. The two reaction tasks
 * set a trigger and then wait a fixed time, so a caller that awaits them goes on when that time is
 * over. The bubble methods share one sequence, and each kills the running one before it starts its
 * own.
 */
#include "game/Locations/Bath/Props/ManInCabin.h"

#include "engine/anim/Animator.h"
#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"

namespace game::Locations::Bath::Props {

void ManInCabin::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_bubble));
    v(ENGINE_FIELD(_animator));
}

engine::Task<> ManInCabin::AnimatePleased() {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger(_pleasedTrigger);
    }
    // The wait runs even without an animator, so the caller's timing stays the same.
    co_await engine::Delay(PLEASED_DURATION, DestroyToken());
}

engine::Task<> ManInCabin::AnimateRage() {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger(_rageTrigger);
    }
    co_await engine::Delay(RAGE_DURATION, DestroyToken());
}

void ManInCabin::ShowBubble() {
    _sequence.Kill(false);
    engine::Transform* bubble = _bubble.Get();
    if (!bubble) {
        return;
    }
    _sequence = engine::Tweens::Sequence();
    _sequence.Append(engine::Tweens::Scale(*bubble, 1.0f, 0.5f))
        .AppendInterval(3.0f)
        .Append(engine::Tweens::Scale(*bubble, 0.0f, 0.2f));
}

void ManInCabin::HideBubbleInstant() {
    _sequence.Kill(false);
    engine::Transform* bubble = _bubble.Get();
    if (!bubble) {
        return;
    }
    _sequence = engine::Tweens::Sequence();
    // The scale reaches 0 after 0.01 s of tweening, not within this call.
    _sequence.Append(engine::Tweens::Scale(*bubble, 0.0f, 0.01f));
}

void ManInCabin::OnDestroy() {
    _sequence.Kill(false);
}

}  // namespace game::Locations::Bath::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Props::ManInCabin);
