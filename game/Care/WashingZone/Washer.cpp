/*
 * Sprays drops while the washer is held and brings it back when it is let go. Start stores the
 * home position and builds the drop pool, so it has to run before Pick. Pick starts the Spray
 * loop, MovePosition follows the finger, and Release stops the loop and moves the washer home.
 * `_ableToMove` is false during that trip, and both coroutines end when the object is destroyed.
 */
#include "game/Care/WashingZone/Washer.h"

#include <algorithm>

#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

namespace game::WashingZone {

void Washer::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_particles));
    v(ENGINE_FIELD(_emissionRate));
    v(ENGINE_FIELD(_cleaner), engine::Required);
    v(ENGINE_FIELD(_spawnPoint), engine::Required);
    v(ENGINE_FIELD(_canView), engine::Required);
    v(ENGINE_FIELD(_zOffset));
}

void Washer::Start() {
    _defaultPosition = GetTransform().Position();
    if (_cleaner) {
        // The cleaner is the model for the pool's copies and is switched off so that it doesn't
        // act as a drop itself.
        _cleaner->GetGameObject().SetActive(false);
        _pool = std::make_unique<Utils::ObjectPool::ObjectPool<WasherCleaner>>(*_cleaner, &GetTransform(), 5);
    }
    _ableToMove = true;
}

std::vector<WasherCleaner*> Washer::Drops() const {
    return _pool ? _pool->Instances() : std::vector<WasherCleaner*>{};
}

void Washer::Pick() {
    _isActive = true;
    if (_particles) {
        _particles->Play();
    }
    Spray().Forget();
}

engine::Task<> Washer::Spray() {
    // Cancels a loop left from an earlier pick, so two loops never spray at once.
    if (_ctx) {
        if (!_ctx->IsCancellationRequested()) {
            _ctx->Cancel();
        }
        _ctx->Dispose();
    }
    // Linked to the destroy token, so the wait below ends with the object as well as with
    // StopSpray.
    _ctx.emplace(engine::CancellationTokenSource::CreateLinked({DestroyToken()}));
    const engine::CancellationToken token = _ctx->Token();
    while (_isActive && !token.IsCancellationRequested()) {
        // The drop comes before the wait, so the first one appears at the moment of the pick.
        if (_pool && _spawnPoint) {
            WasherCleaner& drop =
                _pool->GetObject(&GetTransform(), _spawnPoint->Position(), engine::Quaternion::identity);
            drop.GetTransform().SetPosition(_spawnPoint->Position());
            drop.Activate();
        }
        // NoThrow turns a cancellation into a status, and the loop then leaves without another
        // drop.
        const engine::WaitStatus status = co_await engine::Delay(_emissionRate, token).NoThrow();
        if (status == engine::WaitStatus::Canceled) {
            co_return;
        }
    }
}

void Washer::StopSpray() {
    _isActive = false;
    if (_ctx) {
        // The source is moved out and `_ctx` emptied before Cancel, so code that runs because of
        // the cancellation finds no active source. With nothing spraying this part is skipped,
        // which lets OnDestroy call it after a Release.
        engine::CancellationTokenSource old = std::move(*_ctx);
        _ctx.reset();
        if (!old.IsCancellationRequested()) {
            old.Cancel();
        }
        old.Dispose();
    }
    if (_particles) {
        _particles->Stop();
    }
}

void Washer::MovePosition(const engine::Vector3& p) {
    // Stops a running return or turn, which would otherwise keep pulling against the finger.
    engine::Tweens::Kill(&GetTransform());
    if (_canView) {
        engine::Tweens::Kill(_canView.Get());
    }
    GetTransform().SetPosition(engine::Vector3(p.x, p.y, p.z + _zOffset));
    // Read after the new position is set: the can tilts in proportion to its local x, up to
    // `_maxAngle` either way.
    const float angle =
        std::clamp(GetTransform().LocalPosition().x * _angleMultiplier, -_maxAngle, _maxAngle);
    if (_canView) {
        _canView->SetLocalEulerAngles(engine::Vector3(0, 0, angle));
    }
}

// The move and the turn start together but may last differently, so both are awaited before the
// washer can move again. If the object is destroyed meanwhile, the coroutine leaves without
// touching the members.
engine::Task<> Washer::Release() {
    _ableToMove = false;
    StopSpray();
    _returnTween = engine::Tweens::Move(GetTransform(), _defaultPosition, _returnTime);
    if (_canView) {
        _rotateTween = engine::Tweens::LocalRotate(*_canView, engine::Vector3::zero, _rotateSpeed);
    }
    const engine::Tween back = _returnTween;
    const engine::Tween turn = _rotateTween;
    const engine::WaitStatus moved = co_await back.WithCancellation(DestroyToken()).NoThrow();
    if (moved == engine::WaitStatus::Canceled) {
        co_return;
    }
    const engine::WaitStatus turned = co_await turn.WithCancellation(DestroyToken()).NoThrow();
    if (turned == engine::WaitStatus::Canceled) {
        co_return;
    }
    _returnTween = engine::Tween();
    _rotateTween = engine::Tween();
    _ableToMove = true;
}

engine::Vector3 Washer::GetPosition() {
    return GetTransform().Position();
}

void Washer::OnDestroy() {
    // The spray stops before the pool is released, so the loop can't ask it for another drop.
    StopSpray();
    _returnTween.Kill(true);
    _rotateTween.Kill(true);
    if (_pool) {
        _pool->Release();
    }
}

}  // namespace game::WashingZone

ENGINE_REGISTER_COMPONENT(game::WashingZone::Washer);
