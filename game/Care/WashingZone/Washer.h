/*
 * Declares a movable item that answers pick, move and release calls and keeps a pool of falling
 * drops. CheckPickOpportunity only reports a flag, so a caller can ask before it calls Pick, and
 * Release is a task that the caller can await. The spray state, the cancellation source and the
 * two tweens are members because they must outlast the call that starts them.
 */
#pragma once

#include <memory>
#include <optional>

#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/Care/WashingZone/IWashingMovableItem.h"
#include "game/Care/WashingZone/WasherCleaner.h"
#include "game/Utils/ObjectPool/ObjectPool.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game::WashingZone {

// The shower can: sprays drops while held, tilts as it moves, and travels back to its place when put
// down (it cannot be picked meanwhile).
class Washer final : public engine::Component, public IWashingMovableItem {
    ENGINE_COMPONENT(Washer)

public:
    static constexpr float _maxAngle = 15.0f;
    static constexpr float _angleMultiplier = 10.0f;
    static constexpr float _returnTime = 0.5f;
    static constexpr float _rotateSpeed = 0.1f;

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(Washer);

    bool CheckPickOpportunity() override { return _ableToMove; }
    void Pick() override;
    void MovePosition(const engine::Vector3& position) override;
    engine::Task<> Release() override;
    engine::Vector3 GetPosition() override;

    bool IsSpraying() const { return _isActive; }
    // The pool's drops (tests, benchmarks).
    std::vector<WasherCleaner*> Drops() const;

private:
    engine::Task<> Spray();
    void StopSpray();

    engine::Ref<engine::ParticleSystem> _particles;
    float _emissionRate = 0.25f;
    engine::Ref<WasherCleaner> _cleaner;
    engine::Ref<engine::Transform> _spawnPoint;
    engine::Ref<engine::Transform> _canView;
    float _zOffset = 0;

    // Null until the pool is created, and owned by this component alone.
    std::unique_ptr<Utils::ObjectPool::ObjectPool<WasherCleaner>> _pool;
    bool _isActive = false;
    engine::Vector3 _defaultPosition;
    // Starts false, so picking is refused until the flag is set.
    bool _ableToMove = false;
    // Empty until a source is emplaced, so check it before use.
    std::optional<engine::CancellationTokenSource> _ctx;
    engine::Tween _returnTween;
    engine::Tween _rotateTween;
};

}  // namespace game::WashingZone
