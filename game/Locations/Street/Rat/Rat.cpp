/*
 * Moves one rat through its life with tweens and coroutines. Start finds the target and subscribes
 * to blasts, and Run waits for that before it sets the rat moving. Being picked up kills the
 * movement, and a release starts a timed landing that leads back to Run. A blast close enough
 * starts the death, which ends, like reaching the target, in destroying the game object. The
 * coroutines can outlast the rat, so after each wait they check for cancellation or a dead
 * reference before touching a member.
 */
#include "game/Locations/Street/Rat/Rat.h"

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/World/CollectableCreator/Collectable.h"
#include "game/World/GameLocations/LocationObjectsProvider.h"

namespace game::Locations::Street::Rat {

namespace {

constexpr float TURN_SECONDS = 0.5f;
// The push reaches as far as the kill distance in the header, 3 units, so a rat that dies is
// within its range.
constexpr float BLAST_FORCE = 50.0f;
constexpr float BLAST_RADIUS = 3.0f;
constexpr float BLAST_UPWARDS = 1.0f;
constexpr float SHRINK_SECONDS = 0.3f;
// Counted from the end of the shrinking: 0.3 s and 0.3 s make about 0.6 s from the blast to the
// removal.
constexpr float DIE_DELAY = 0.3f;

}  // namespace

void Rat::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_animator), engine::Required);
    v(ENGINE_FIELD(_collectable), engine::Required);
    // The one field not marked as required: without it the rat dies with no particles.
    v(ENGINE_FIELD(_dieVFX));
    v(ENGINE_FIELD(_renderer), engine::Required);
}

void Rat::Start() {
    GameLocations::LocationObjectsProvider* provider =
        Get<GameLocations::ILocationService>()->CurrentObjectsProvider();
    // A location without a provider and a provider without the point both count as having no
    // target.
    engine::Transform* target = provider ? provider->RatTargetPoint.Get() : nullptr;
    if (target) {
        _ratTargetPoint = target->Position();
        _hasTarget = true;
    } else {
        // A rat carried out of the inventory into a location without a rat target point stays where it is.
        _ratTargetPoint = GetTransform().Position();
        engine::Log::Warning("Rat: this location has no rat target point; the rat stays where it is");
    }
    // Raised for a rat without a target too, so it holds back further spawns just like a running
    // one.
    Get<RatDetectorService::IRatDetectorService>()->SetActiveRat(true);
    _blast = Get<Weapons::IWeaponService>()->WeaponBlastAction().Add(this, &Rat::HandleBlast);
    // Tells OnDestroy that the rat flag and the blast subscription were taken and have to be given
    // back.
    _subscribed = true;
    // Set last, because it releases a waiting RunAsync, which reads the target fields filled in
    // above.
    _initialized = true;
}

void Rat::Awake() {
    // Before the carriable item starts: a rat dragged out of the inventory is connected at its start.
    if (CollectableCreator::Collectable* collectable = _collectable.Get()) {
        // The callbacks hold a reference instead of this, so a call that comes after the rat is
        // destroyed does nothing.
        const engine::Ref<Rat> self(this);
        collectable->CollectableConnected() = [self] {
            if (Rat* rat = self.Get()) {
                rat->HandleConnected();
            }
        };
        collectable->CollectableReleased() = [self] {
            if (Rat* rat = self.Get()) {
                rat->HandleReleased();
            }
        };
    }
}

void Rat::Run() {
    RunAsync().Forget();
}

engine::Task<> Rat::RunAsync() {
    const engine::Ref<Rat> self(this);
    // A rat made by the service is told to run before it has started.
    std::function<bool()> started = [self] { return !self.Get() || self.Get()->_initialized; };
    const engine::WaitStatus waited =
        co_await engine::WaitUntil(std::move(started), DestroyToken()).NoThrow();
    // The order matters: _hasTarget is a member and may be read only after the first two checks
    // have shown that the rat still exists.
    if (waited == engine::WaitStatus::Canceled || !self.Get() || !_hasTarget) {
        co_return;
    }
    // The heading is that of the target's position taken as a direction from the world origin.
    const float yaw = engine::Quaternion::LookRotation(_ratTargetPoint).EulerAngles().y;
    SetTrigger(RAT_ANIMATION_RUN);
    // A second Run replaces the first; otherwise two tweens would pull on the same transform.
    _moveTween.Kill();
    _rotateTween.Kill();
    engine::Transform& transform = GetTransform();
    const engine::Vector3 euler = transform.EulerAngles();
    _rotateTween = engine::Tweens::Rotate(transform, {euler.x, yaw, euler.z}, TURN_SECONDS);
    // Speed based, so the last argument is units per second, not a duration: 9 units at 1.8 take 5
    // s.
    _moveTween = engine::Tweens::Move(transform, _ratTargetPoint, RAT_SPEED)
                     .SetSpeedBased()
                     .SetEase(engine::Ease::Linear)
                     .OnComplete([self] {
                         if (Rat* rat = self.Get()) {
                             // Arriving removes the whole object, and OnDestroy then lowers the
                             // rat flag, which lets the next rat come.
                             engine::Object::Destroy(rat->GetGameObject());
                         }
                     });
}

void Rat::HandleConnected() {
    // The move has to stop first, or it would keep pulling the rat toward the target while it is
    // held.
    _moveTween.Kill();
    _rotateTween.Kill();
    SetTrigger(engine::Random::Value() < 0.5f ? RAT_ANIMATION_IDLE1 : RAT_ANIMATION_IDLE2);
    if (engine::Rigidbody* body = Body()) {
        body->SetIsKinematic(false);
    }
    // Ends a landing still waiting from an earlier release; without this a rat grabbed again
    // within 3 s would start running in the hand.
    _ratCTS.Cancel();
    engine::Transform& transform = GetTransform();
    const engine::Vector3 euler = transform.EulerAngles();
    // Turned toward the camera: the yaw of a look along the world's back direction.
    _rotateTween = engine::Tweens::Rotate(transform, {euler.x, 180.0f, euler.z}, TURN_SECONDS);
}

void Rat::HandleReleased() {
    // A canceled source stays canceled, so each release needs a new one or its landing would end
    // at once.
    _ratCTS = engine::CancellationTokenSource();
    LandingAsync(_ratCTS.Token()).Forget();
}

engine::Task<> Rat::LandingAsync(engine::CancellationToken token) {
    const engine::WaitStatus waited = co_await engine::Delay(RAT_LANDING_DURATION, token).NoThrow();
    // OnDestroy cancels this token as well, so nothing of the rat may be touched on this path.
    if (waited == engine::WaitStatus::Canceled) {
        co_return;
    }
    // Physics lets go of the body before the position is set by hand and the tween takes over.
    // Height alone changes: a rat dropped at (1, 1.5, 0.5) runs on from (1, 0, 0.5).
    if (engine::Rigidbody* body = Body()) {
        body->SetIsKinematic(true);
    }
    engine::Transform& transform = GetTransform();
    engine::Vector3 position = transform.Position();
    position.y = 0.0f;
    transform.SetPosition(position);
    Run();
}

void Rat::HandleBlast(engine::Vector3 explosion) {
    // The distance itself still counts: a blast at 3.0 kills, one at 3.01 does not. A rat already
    // dying ignores further blasts, so the death runs once.
    if (_dying || engine::Vector3::Distance(GetTransform().Position(), explosion) > WEAPON_BLAST_DISTANCE) {
        return;
    }
    _dying = true;
    DieAsync(explosion).Forget();
}

engine::Task<> Rat::DieAsync(engine::Vector3 explosion) {
    _moveTween.Kill();
    _rotateTween.Kill();
    SetTrigger(RAT_ANIMATION_IDLE1);
    // A kinematic body does not react to forces, so it is switched to dynamic before the push.
    if (engine::Rigidbody* body = Body()) {
        body->SetIsKinematic(false);
        body->AddExplosionForce(BLAST_FORCE, explosion, BLAST_RADIUS, BLAST_UPWARDS,
                                engine::ForceMode::Impulse);
    }
    engine::GameObject* model = _renderer.Get();
    if (model) {
        _scaleTween =
            engine::Tweens::Scale(model->GetTransform(), 0.0f, SHRINK_SECONDS).OnComplete([vfx = _dieVFX] {
                if (engine::ParticleSystem* particles = vfx.Get()) {
                    particles->Play();
                }
            });
        // The routine ends with the rat: a rat gone meanwhile has no further effect.
        const engine::WaitStatus shrunk = co_await _scaleTween.WithCancellation(DestroyToken()).NoThrow();
        if (shrunk == engine::WaitStatus::Canceled) {
            co_return;
        }
    }
    const engine::WaitStatus waited = co_await engine::Delay(DIE_DELAY, DestroyToken()).NoThrow();
    if (waited == engine::WaitStatus::Canceled) {
        co_return;
    }
    engine::Object::Destroy(GetGameObject());
}

// Prefers the body the collectable works with and falls back to one on this object. The result can
// be null, which the callers check.
engine::Rigidbody* Rat::Body() const {
    CollectableCreator::Collectable* collectable = _collectable.Get();
    return collectable ? collectable->GetRigidbody() : GetComponent<engine::Rigidbody>();
}

void Rat::SetTrigger(const char* trigger) {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger(trigger);
    }
}

void Rat::OnDestroy() {
    _moveTween.Kill();
    _rotateTween.Kill();
    _scaleTween.Kill();
    _ratCTS.Cancel();
    if (CollectableCreator::Collectable* collectable = _collectable.Get()) {
        collectable->CollectableConnected() = nullptr;
        collectable->CollectableReleased() = nullptr;
    }
    // A rat destroyed before its Start took neither the flag nor the subscription. Lowering the
    // flag here anyway would clear it for another rat that holds it.
    if (!_subscribed) {
        return;
    }
    Get<Weapons::IWeaponService>()->WeaponBlastAction().Remove(_blast);
    Get<RatDetectorService::IRatDetectorService>()->SetActiveRat(false);
}

}  // namespace game::Locations::Street::Rat

ENGINE_REGISTER_COMPONENT(game::Locations::Street::Rat::Rat);
