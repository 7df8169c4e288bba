/*
 * Turns animation requests for the cat into animator triggers and parameters. Requests from other
 * services, body drags, explosions and location changes all meet in SetCatAnimation, which drops
 * those that repeat the current animation, interrupt walking or arrive while blocked. Timed
 * animations then release the current slot through ReleaseAfter. The animator and the cat are held
 * as references that may be empty, and the coroutines check a lifetime token after waiting before
 * they touch the object.
 */
#include "game/Player/Cat/Services/CatAnimationService.h"

#include <optional>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/async/Wait.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatStateMachine/States/CatMovementState.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/World/GameLocations/ILocationService.h"

namespace game::Cat {

namespace {

// Trigger names must match the animator's parameters, and they do not always follow the enum:
// SHOCK fires "Stunned" and PLEASURE fires "Scratch". An animation needs a row here before it can
// be played, because SetCatAnimation looks its hash up with at. The table is built on the first
// call and shared by all later ones.
const std::vector<std::pair<CatAnimation, const char*>>& Triggers() {
    static const std::vector<std::pair<CatAnimation, const char*>> triggers{
        {CatAnimation::IDLE, "Idle"},
        {CatAnimation::FORCE_IDLE, "ForceIdle"},
        {CatAnimation::MOVE, "Move"},
        {CatAnimation::SHOCK, "Stunned"},
        {CatAnimation::SCARY, "Scary"},
        {CatAnimation::DANCE, "Dance"},
        {CatAnimation::TOILET, "Toilet"},
        {CatAnimation::NEGATIVE_FEEDBACK, "NegativeFeedback"},
        {CatAnimation::Drag_Head, "Drag_Head"},
        {CatAnimation::Drag_Body, "Drag_Body"},
        {CatAnimation::Drag_Hand_R, "Drag_Hand_R"},
        {CatAnimation::Drag_Hand_L, "Drag_Hand_L"},
        {CatAnimation::Drag_Foot_R, "Drag_Foot_R"},
        {CatAnimation::Drag_Foot_L, "Drag_Foot_L"},
        {CatAnimation::STOP, "Stop"},
        {CatAnimation::URINAL, "Urinal"},
        {CatAnimation::PLEASURE, "Scratch"},
        {CatAnimation::WALK, "Walk"},
        {CatAnimation::EAT, "Eat"},
        {CatAnimation::PUKE, "Puke"},
        {CatAnimation::BURP, "Burp2"},
        {CatAnimation::MUSHROOM_STUN, "Mushroom_Interaction"},
        {CatAnimation::MUSHROOM_SHOCK, "Mushroomed"},
        {CatAnimation::SHAKING, "Shaking"},
        {CatAnimation::SLIPPED, "Slipped"},
        {CatAnimation::HURT, "Hurt"},
        {CatAnimation::Blow_L, "Blow_L"},
        {CatAnimation::Blow_R, "Blow_R"},
        {CatAnimation::TRASH_CONTAINER_INTERACTION, "TrashContainerInteraction"},
        {CatAnimation::TRASH_CONTAINER_INTERACTION_END, "TrashContainerInteractionEnd"},
        {CatAnimation::ExplosionFlip, "ExplosionFlip"},
        {CatAnimation::ExplosionJump, "ExplosionJump"},
        {CatAnimation::ExplosionHide, "ExplosionHide"},
        {CatAnimation::ScaryNotLooped, "Scared_not_looped"},
        {CatAnimation::CART, "Cart"},
        {CatAnimation::CART_FALL, "CartFall"},
        {CatAnimation::CART_FALL_END, "CartFallEnd"},
        {CatAnimation::FALL, "Fall"},
        {CatAnimation::JUMP_LOW, "JumpLow"},
        {CatAnimation::JUMP_HIGH, "JumpHigh"},
        {CatAnimation::JUMP_FALL, "JumpFall"},
        {CatAnimation::HIT_BODY_1, "Cat_Body_Hit_1"},
        {CatAnimation::HIT_BODY_2, "Cat_Body_Hit_2"},
        {CatAnimation::HIT_BODY_3, "Cat_Body_Hit_3"},
        {CatAnimation::HIT_HEAD_1, "Cat_Head_Hit_1"},
        {CatAnimation::HIT_HEAD_2, "Cat_Head_Hit_2"},
        {CatAnimation::HIT_HEAD_3, "Cat_Head_Hit_3"},
        {CatAnimation::FALL_BODY_1, "Cat_Fall_Body_1"},
        {CatAnimation::FALL_BODY_2, "Cat_Fall_Body_2"},
        {CatAnimation::FALL_HEAD_1, "Cat_Fall_Head_1"},
        {CatAnimation::FALL_HEAD_2, "Cat_Fall_Head_2"},
        {CatAnimation::STRETCH, "Cat_Stretch"},
        {CatAnimation::CAT_DROP_LEFT, "Cat_Drop_Left"},
        {CatAnimation::CAT_DROP_RIGHT, "Cat_Drop_Right"},
        {CatAnimation::CAT_DROP_MIDDLE, "Cat_Drop_Middle"},
        {CatAnimation::CAT_DRAG, "Cat_Drag"},
        {CatAnimation::CAT_FALL_MIDDLE, "Cat_Fall_Middle"},
        {CatAnimation::CAT_FALL_LEFT, "Cat_Fall_Left"},
        {CatAnimation::CAT_FALL_RIGHT, "Cat_Fall_Right"},
        {CatAnimation::CAT_LANDING, "Landing"},
        {CatAnimation::CAT_LANDING_BACK, "Landing_Back"},
        {CatAnimation::CAT_LANDING_LEFT, "Landing_Left"},
        {CatAnimation::CAT_LANDING_RIGHT, "Landing_Right"},
        {CatAnimation::PREPARE_FOR_SLEEP, "PrepareForSleep"},
        {CatAnimation::SLEEP, "Sleep"},
        {CatAnimation::WAKE_UP, "WakeUp"},
        {CatAnimation::DRINK, "Drink"},
        {CatAnimation::CAT_TV_IDLE_1, "TV_Idle_1"},
        {CatAnimation::CAT_TV_IDLE_2, "TV_Idle_2"},
        {CatAnimation::CAT_TV_IDLE_3, "TV_Idle_3"},
        {CatAnimation::TOILET_1, "Toilet_1"},
        {CatAnimation::TOILET_2, "Toilet_2"},
        {CatAnimation::TOILET_3, "Toilet_3"},
    };
    return triggers;
}

// Seconds after which an animation stops counting as the current one. An animation without a row
// stays current until another one replaces it, so asking for it again in the meantime does
// nothing.
const std::vector<std::pair<CatAnimation, float>>& Durations() {
    static const std::vector<std::pair<CatAnimation, float>> durations{
        {CatAnimation::MOVE, 0.5f},
        {CatAnimation::NEGATIVE_FEEDBACK, 1.6f},
        {CatAnimation::STOP, 0.5f},
        {CatAnimation::HURT, 1.6f},
        {CatAnimation::ExplosionFlip, 2.333f},
        {CatAnimation::ExplosionJump, 0.933f},
        {CatAnimation::JUMP_LOW, 0.1f},
        {CatAnimation::JUMP_HIGH, 0.1f},
        {CatAnimation::JUMP_FALL, 0.1f},
        {CatAnimation::CAT_TV_IDLE_1, 2.0f},
        {CatAnimation::CAT_TV_IDLE_2, 3.0f},
        {CatAnimation::CAT_TV_IDLE_3, 2.267f},
    };
    return durations;
}

}  // namespace

CatAnimationService::CatAnimationService()
    : _animationsBody{{BodyPartType::Body, CatAnimation::Drag_Body},
                      {BodyPartType::Head, CatAnimation::Drag_Head},
                      {BodyPartType::Hand_L, CatAnimation::Drag_Hand_L},
                      {BodyPartType::Hand_R, CatAnimation::Drag_Hand_R},
                      {BodyPartType::Foot_L, CatAnimation::Drag_Foot_L},
                      {BodyPartType::Foot_R, CatAnimation::Drag_Foot_R}},
      _explosionAnimations{CatAnimation::ExplosionJump, CatAnimation::ExplosionFlip, CatAnimation::HURT} {
    // Hashing the names once here lets each later request work with the stored integer.
    for (const auto& [animation, trigger] : Triggers()) {
        _animations.emplace(animation, engine::Animator::StringToHash(trigger));
    }
    for (const auto& [animation, seconds] : Durations()) {
        _durationAnimations.emplace(animation, seconds);
    }
}

CatAnimationService::~CatAnimationService() {
    // A coroutine still waiting can resume after this object is gone; ending the lifetime makes
    // its copy of the token report that.
    _lifetime.End();
}

const char* CatAnimationService::TriggerName(CatAnimation animation) {
    for (const auto& [value, trigger] : Triggers()) {
        if (value == animation) {
            return trigger;
        }
    }
    // Reached for an animation without a row, so callers get an empty string and not a null
    // pointer.
    return "";
}

float CatAnimationService::Duration(CatAnimation animation) {
    for (const auto& [value, seconds] : Durations()) {
        if (value == animation) {
            return seconds;
        }
    }
    // Zero means that the animation has no timed release, not that it ends at once.
    return 0.0f;
}

void CatAnimationService::Initialize() {
    // A change of location asks for FORCE_IDLE through the usual checks, so it is dropped while
    // the cat walks or animations are blocked. The callback captures this, so the subscription is
    // kept in _disposables and ended in LateDispose.
    _disposables.Add(Get<GameLocations::ILocationService>()->CurrentLocation().Subscribe(
        [this](GameLocations::LocationType) { SetCatAnimation(CatAnimation::FORCE_IDLE, false).Forget(); }));
    WaitForCat(_lifetime.Token()).Forget();
}

engine::Task<> CatAnimationService::WaitForCat(engine::CancellationToken token) {
    // Copied into the coroutine before the wait, because afterwards the service may be destroyed
    // and _lifetime must not be read.
    const engine::CancellationToken alive = _lifetime.Token();
    // The local shared_ptr keeps the spawn service alive across the wait.
    std::shared_ptr<ISpawnCatService> spawn = Get<ISpawnCatService>();
    std::optional<Cat*> cat = co_await spawn->GetCatAsync(token).NoThrow();
    // An empty result means that the wait gave no cat; _cat then stays as it was.
    if (cat && !alive.IsCancellationRequested()) {
        _cat.Reset(*cat);
    }
}

void CatAnimationService::LateDispose() {
    // The lifetime ends first, so that a coroutine resumed from here on leaves the members alone.
    // The destructor calls End again, so End has to bear a second call.
    _lifetime.End();
    _disposables.Dispose();
}

void CatAnimationService::SetCatAnimator(engine::Animator& animator) {
    _animator.Reset(&animator);
}

// Walking is read from the cat's current state, and states derived from CatMovementState count
// too. Until WaitForCat has stored a cat the answer is false, so animations are not held back
// before then.
bool CatAnimationService::CatIsWalking() const {
    const Cat* cat = _cat.Get();
    return cat && dynamic_cast<CatMovementState*>(cat->CurrentState()) != nullptr;
}

// Not a coroutine itself: the checks and the trigger run before it returns, and the task covers
// just the time of a timed animation. Dropped requests and untimed animations both give a
// completed task, so awaiting it does not tell whether the animation was played.
engine::Task<> CatAnimationService::SetCatAnimation(CatAnimation animation, bool isMovementAnimation) {
    engine::Animator* animator = _animator.Get();
    if (!animator || animation == _currentCatAnimation) {
        return engine::Task<>::Completed();
    }
    // While the cat walks, only callers that mark their request as part of movement get through.
    if (CatIsWalking() && !isMovementAnimation) {
        return engine::Task<>::Completed();
    }
    if (_isBlockSetAnimation.Value()) {
        return engine::Task<>::Completed();
    }
    // A value of -1 means that no body trigger is remembered. The reset must come before
    // SetTrigger below: when called from SetCatBodyAnimation, the remembered hash is the very one
    // about to be set, and a later reset would cancel it.
    if (_lastBodyTrigger != -1) {
        animator->ResetTrigger(_lastBodyTrigger);
    }
    _currentCatAnimation = animation;
    animator->SetTrigger(_animations.at(animation));
    const auto duration = _durationAnimations.find(animation);
    if (duration == _durationAnimations.end()) {
        return engine::Task<>::Completed();
    }
    // The caller may await this to continue once the animation's time is over, for example 1.6 s
    // for HURT.
    return ReleaseAfter(duration->second);
}

// Frees the current slot without sending a trigger to the animator. A HURT played at 0 s makes
// another HURT at 1 s a repeat that is dropped, while one at 2 s is accepted.
engine::Task<> CatAnimationService::ReleaseAfter(float seconds) {
    const engine::CancellationToken alive = _lifetime.Token();
    // The delay takes no token and runs its full time even after the service is disposed, hence
    // the check that follows.
    co_await engine::Delay(seconds);
    if (!alive.IsCancellationRequested()) {
        _currentCatAnimation = CatAnimation::IDLE;
    }
}

void CatAnimationService::SetCatBodyAnimation(BodyPartType bodyPartType) {
    const CatAnimation animation = _animationsBody.at(bodyPartType);
    // Remembered so that the next accepted request can clear this trigger if the animator has not
    // consumed it yet. The part must have a row in _animationsBody, which the constructor fills
    // for body, head, hands and feet.
    _lastBodyTrigger = _animations.at(animation);
    SetCatAnimation(animation, false).Forget();
}

// This and the parameter setters below write straight to the animator, so they work while
// animations are blocked and leave the current animation as it is. Without an animator the value
// is dropped, not kept for a later one.
void CatAnimationService::SetMoveSpeed(float speed) {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetFloat("MoveSpeed", speed);
    }
}

void CatAnimationService::SetCartMoveSpeed(float speed) {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetFloat("CartMoveSpeed", speed);
    }
}

void CatAnimationService::SetCartDirection(float direction) {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetFloat("CartDirection", direction);
    }
}

void CatAnimationService::SetJumpDirection(float direction) {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetFloat("JumpDirection", direction);
    }
}

void CatAnimationService::SetJumpTrick(int trick) {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetInteger("JumpTrick", trick);
    }
}

void CatAnimationService::SetMoveDirection(bool isRight) {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetBool("MoveDirection", isRight);
    }
}

void CatAnimationService::SetStopVariant(int variant) {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetInteger("StopVariant", variant);
    }
}

void CatAnimationService::SetStopFromRun(bool stopFromRun) {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetBool("StopFromRun", stopFromRun);
    }
}

void CatAnimationService::SetCatStretch(float x, float y) {
    if (engine::Animator* animator = _animator.Get()) {
        // Damping moves the value towards its target a little per call. It is given the fixed time
        // step, so the smoothing keeps its intended pace when this is called once per fixed
        // update.
        const float step = engine::Time::FixedDeltaTime();
        animator->SetFloat("Stretch_Horizontal", x, STRETCH_DAMP_TIME, step);
        animator->SetFloat("Stretch_Vertical", y, STRETCH_DAMP_TIME, step);
    }
}

// Withdraws a trigger that the animator has not consumed. The current animation is left unchanged,
// so asking for the same one again may still count as a repeat.
void CatAnimationService::ResetTrigger(CatAnimation animation) {
    if (engine::Animator* animator = _animator.Get()) {
        animator->ResetTrigger(_animations.at(animation));
    }
}

// While true, SetCatAnimation drops new requests and does not queue them, so they are not played
// when the block ends. A release timer already running goes on.
void CatAnimationService::SetBlockState(bool value) {
    _isBlockSetAnimation.SetValue(value);
}

void CatAnimationService::PlayRandomExplosionAnimation() {
    const int count = static_cast<int>(_explosionAnimations.size());
    int index = engine::Random::Range(0, count);
    // Ends because the list has three entries: after index 1, ExplosionFlip, the draw repeats
    // until it gives 0 or 2, ExplosionJump or HURT. With a single entry it could loop forever.
    while (index == _lastExplosionAnimationIndex) {
        index = engine::Random::Range(0, count);
    }
    // Stored before the request is checked, so a dropped explosion also counts as the last one.
    _lastExplosionAnimationIndex = index;
    SetCatAnimation(_explosionAnimations[static_cast<std::size_t>(index)], false).Forget();
}

}  // namespace game::Cat
