/*
 * Runs the cat's bouncing as a small per-frame simulation of position and velocity. While the cat
 * rides, each update moves the body, tests for a miss, picks a high jump if the body is being
 * dragged or a low hop if not, then moves the cat. A miss raises _isFell, which suspends the
 * motion until a tap or a timeout stands the cat up again. Cancel ends that wait through the token
 * source that InitJumping creates.
 */
#include "game/Locations/Street/TrampolineProp.h"

#include <cmath>

#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/input/Input.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "game/Locations/Street/Trampoline.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatAnimationEvents.h"

namespace game::Locations::Street {

void TrampolineProp::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_leftTransform), engine::Required);
    v(ENGINE_FIELD(_rightTransform), engine::Required);
    v(ENGINE_FIELD(_surfaceTransform), engine::Required);
    v(ENGINE_FIELD(_trampoline), engine::Required);
}

void TrampolineProp::Start() {
    Begin().Forget();
}

// Until the cat arrives the refs set here stay empty, so PlaceCat and the particles do nothing.
// The hop event is hooked up last, once the cat's rest position is known.
engine::Task<> TrampolineProp::Begin() {
    Cat::Cat* cat = co_await Get<Cat::ISpawnCatService>()->GetCatAsync(DestroyToken());
    if (!cat) {
        co_return;
    }
    _cat = cat;
    _catTransform = &cat->GetTransform();
    _animationEvents = cat->AnimationEvents();
    ResetCatPos();
    if (Cat::CatAnimationEvents* events = _animationEvents.Get()) {
        _lowJumpEnd = events->LowJumpEnd.Add(this, &TrampolineProp::LowJumpEnd);
    }
}

void TrampolineProp::OnDestroy() {
    if (Cat::CatAnimationEvents* events = _animationEvents.Get()) {
        events->LowJumpEnd.Remove(_lowJumpEnd);
    }
    if (_tokenSource) {
        _tokenSource->Cancel();
    }
}

void TrampolineProp::Update() {
    if (IsReady()) {
        UpdateTrampoline();
    }
}

// A cancelled source stays cancelled and would end the next fall's wait at once, so a new one is
// made here.
void TrampolineProp::InitJumping() {
    _tokenSource.emplace();
}

void TrampolineProp::Cancel() {
    if (_tokenSource) {
        _tokenSource->Cancel();
    }
}

void TrampolineProp::SetBroken(bool broken) {
    if (Trampoline* trampoline = _trampoline.Get()) {
        trampoline->SetBroken(broken);
    }
}

float TrampolineProp::SurfaceY() const {
    const engine::Transform* surface = _surfaceTransform.Get();
    return surface ? surface->Position().y : 0.0f;
}

float TrampolineProp::BodyX() const {
    const Trampoline* trampoline = _trampoline.Get();
    return trampoline ? trampoline->GetTransform().Position().x : GetTransform().Position().x;
}

// Changes only the simulated position; the cat's transform follows when PlaceCat is called.
void TrampolineProp::ResetCatPos() {
    const engine::Transform* surface = _surfaceTransform.Get();
    _catPos =
        (surface ? surface->Position() : GetTransform().Position()) + engine::Vector3(REST_OFFSET_X, 0, 0);
}

void TrampolineProp::PlaceCat(const engine::Vector3& position) {
    if (engine::Transform* transform = _catTransform.Get()) {
        transform->SetPosition(position);
    }
}

void TrampolineProp::SetAnimation(Cat::CatAnimation animation) {
    Get<Cat::ICatAnimationService>()->SetCatAnimation(animation, false).Forget();
}

void TrampolineProp::PlayFallingParticles() {
    if (Cat::Cat* cat = _cat.Get()) {
        if (engine::ParticleSystem* particles = cat->FallingParticleSystem()) {
            particles->Play();
        }
    }
}

void TrampolineProp::UpdateTrampoline() {
    // Cleared on every frame off the trampoline, so the next ride starts from the rest position
    // with no old fall or hop.
    if (!_isCatOnTrampoline) {
        _isFell = false;
        _isRestart = false;
        _lowJump = false;
        ResetCatPos();
        return;
    }
    // A fallen cat is held at height 0 where it missed, and only the restart tap is watched.
    if (_isFell) {
        _catPos.y = 0.0f;
        PlaceCat({_catPos.x, 0.0f, _catPos.z});
        RestartTapCheck();
        return;
    }
    Trampoline* trampoline = _trampoline.Get();
    if (trampoline) {
        trampoline->Move();
    }
    // Comes after the body's move, so the miss is judged on this frame's position, and before the
    // jumps, which rely on the cat being over the body.
    if (CheckFall(true)) {
        return;
    }
    if (trampoline && trampoline->IsDragging()) {
        TryJumpHigh();
    } else {
        TryJumpLow();
    }
    // A low hop gets no gravity: its vertical speed is 0 and the simulated height stays at the
    // surface.
    if (!_lowJump) {
        _velocity += engine::Vector3(0.0f, -GRAVITY_MULTIPLIER, 0.0f);
    }
    // Velocity is in units per sixtieth of a second, so a frame of 1/30 s moves the cat by twice
    // its value.
    _catPos += _velocity * (engine::Time::DeltaTime() * 60.0f);
    // With a marker missing, the limit is the cat's own x, which leaves that side open.
    const float minX = _leftTransform.Get() ? _leftTransform->Position().x + CAT_LIMIT_OFFSET : _catPos.x;
    const float maxX = _rightTransform.Get() ? _rightTransform->Position().x - CAT_LIMIT_OFFSET : _catPos.x;
    _catPos.x = engine::Mathf::Clamp(_catPos.x, minX, maxX);
    PlaceCat(_catPos);
    Get<Cat::ICatAnimationService>()->SetJumpDirection(_velocity.y);
}

// Returns true once a fall has been started, with its animation and wait already under way.
// Landing exactly TRAMPOLINE_SIZE from the centre still counts as a hit. Passing false skips the
// height test.
bool TrampolineProp::CheckFall(bool checkY) {
    if (checkY && _catPos.y > SurfaceY()) {
        return false;
    }
    const float offset = _catPos.x - BodyX();
    const float distance = std::fabs(offset);
    if (distance <= TRAMPOLINE_SIZE) {
        return false;
    }
    _isFell = true;
    PlayFallingParticles();
    SetAnimation(Cat::CatAnimation::JUMP_FALL);
    WaitAndStandUp().Forget();
    // Only a near miss pushes the body aside; farther out the cat lands clear of it.
    if (distance < TRAMPOLINE_SIZE * 2.0f) {
        if (Trampoline* trampoline = _trampoline.Get()) {
            trampoline->MoveAwayFromCat(offset >= 0.0f ? 1.0f : -1.0f, false);
        }
    }
    return true;
}

void TrampolineProp::TryJumpHigh() {
    if (_catPos.y > SurfaceY()) {
        return;
    }
    const float dx = _catPos.x - BodyX();
    // CheckFall has just passed, so the distance is at most TRAMPOLINE_SIZE: a landing in the
    // centre adds the full increment, halfway out half of it, and at the edge nothing.
    _jumpStrengthMultiplier =
        engine::Mathf::Clamp(_jumpStrengthMultiplier + JUMP_STRENGTH_INCREMENT_MULTIPLIER *
                                                           (1.0f - std::fabs(dx) / TRAMPOLINE_SIZE),
                             1.0f, MAX_JUMP_STRENGTH_MULTIPLIER);
    SetAnimation(Cat::CatAnimation::JUMP_HIGH);
    // Strong jumps step through the tricks in a cycle, while a weaker one goes back to 0.
    _jumpTrick = _jumpStrengthMultiplier > JUMP_STRENGTH_MULTIPLIER_TRICKS ? (_jumpTrick + 1) % TRICKS : 0;
    Get<Cat::ICatAnimationService>()->SetJumpTrick(_jumpTrick);
    Trampoline* trampoline = _trampoline.Get();
    if (trampoline) {
        trampoline->PlayJumpParticle();
    }
    _lowJump = false;
    _shouldChangeProperty = true;
    // Normalizing keeps the launch speed independent of dx: landing off centre trades height for
    // sideways speed, away from the body's centre.
    _velocity = engine::Vector3(SIDE_FORCE_MULTIPLIER_HIGH * dx, 1.0f, 0.0f).Normalized() *
                (_jumpStrengthMultiplier * JUMP_STRENGTH_HIGH);
    if (trampoline) {
        trampoline->PlayActionAnimation();
    }
    // Raised last, so listeners find the new velocity and strength in place.
    _onJump.Raise();
}

// Runs on every frame of a hop, since the cat stays at surface height; _lowJump keeps the
// animation from restarting each time.
void TrampolineProp::TryJumpLow() {
    if (_catPos.y > SurfaceY()) {
        return;
    }
    _catPos.y = SurfaceY();
    const float dx = _catPos.x - BodyX();
    _velocity = engine::Vector3(SIDE_FORCE_MULTIPLIER_LOW * dx, 1.0f, 0.0f).Normalized() *
                (_jumpStrengthMultiplier * JUMP_STRENGTH_LOW);
    // Dropped after normalizing, so only the sideways part is left: a side term of 1 gives about
    // 0.71 of the strength.
    _velocity.y = 0.0f;
    // A low hop ends the build-up, so the next high jump climbs from 1 again.
    _jumpStrengthMultiplier = 1.0f;
    if (!_lowJump) {
        JumpLow();
    }
    _lowJump = true;
}

void TrampolineProp::JumpLow() {
    SetAnimation(Cat::CatAnimation::JUMP_LOW);
    if (Trampoline* trampoline = _trampoline.Get()) {
        trampoline->PlayActionAnimation();
    }
}

// Each finished hop animation tests for a miss and, if there is none, starts the next hop. Height
// is left out of the test because a hop does not change it.
void TrampolineProp::LowJumpEnd() {
    const Trampoline* trampoline = _trampoline.Get();
    if ((trampoline && trampoline->IsDragging()) || _isFell || !_isCatOnTrampoline) {
        return;
    }
    if (!CheckFall(false)) {
        JumpLow();
    }
}

// Needs a press that begins after the fall and then its release, so a button still held from
// dragging does not restart the ride.
void TrampolineProp::RestartTapCheck() {
    if (engine::Input::GetMouseButton(0) && engine::Input::GetMouseButtonDown(0)) {
        _restartTap = true;
    }
    if (!engine::Input::GetMouseButton(0) && _restartTap) {
        _isRestart = true;
        _restartTap = false;
    }
}

engine::Task<> TrampolineProp::WaitAndStandUp() {
    // Either leaving the ride or destroying the component ends the wait.
    engine::CancellationTokenSource linked =
        _tokenSource ? engine::CancellationTokenSource::CreateLinked({_tokenSource->Token(), DestroyToken()})
                     : engine::CancellationTokenSource::CreateLinked({DestroyToken()});
    float waited = 0.0f;
    // Capturing waited by reference works because it lives in the coroutine's frame across the
    // co_await.
    std::function<bool()> done = [this, &waited] {
        waited += engine::Time::DeltaTime();
        return _isRestart || waited >= FALL_WAIT_SECONDS;
    };
    engine::Wait wait = engine::WaitUntil(done, linked.Token());
    const engine::WaitStatus status = co_await std::move(wait).NoThrow();
    // Cancellation arrives as a status, and the cat must then not be put back on the trampoline.
    if (status != engine::WaitStatus::Completed) {
        co_return;
    }
    StandUp();
}

// The cat is back at surface height with no speed, so the next update treats it as a landing.
void TrampolineProp::StandUp() {
    _isFell = false;
    _isRestart = false;
    _lowJump = false;
    ResetCatPos();
    PlaceCat(_catPos);
    _velocity = engine::Vector3::zero;
    SetAnimation(Cat::CatAnimation::FORCE_IDLE);
}

// Unlike CheckFall, starts no wait: the cat stays down until StandUp runs or it leaves the
// trampoline. Pending jump triggers are cleared first so that they cannot play over the fall.
void TrampolineProp::BreakFall() {
    _isFell = true;
    PlayFallingParticles();
    auto& animations = *Get<Cat::ICatAnimationService>();
    animations.ResetTrigger(Cat::CatAnimation::JUMP_LOW);
    animations.ResetTrigger(Cat::CatAnimation::JUMP_HIGH);
    SetAnimation(Cat::CatAnimation::JUMP_FALL);
    const float offset = _catPos.x - BodyX();
    if (std::fabs(offset) < TRAMPOLINE_SIZE * 2.0f) {
        if (Trampoline* trampoline = _trampoline.Get()) {
            trampoline->MoveAwayFromCat(offset >= 0.0f ? 1.0f : -1.0f, true);
        }
    }
}

}  // namespace game::Locations::Street

ENGINE_REGISTER_COMPONENT(game::Locations::Street::TrampolineProp);
