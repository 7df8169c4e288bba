#pragma once

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ICollisionListener.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace game::Locations::Street::Pipe {

// One piece of the pipe: kinematic with its collider off until the explosion throws it; removed 10 s after
// its first contact.
class PipePart final : public engine::Component, public engine::ICollisionListener {
    ENGINE_COMPONENT(PipePart)

public:
    static constexpr float DESTROY_DELAY = 10.0f;
    static constexpr float MAX_SPEED = 20.0f;

    void AddForce(const engine::Vector3& force);
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDestroy() override;
    ENGINE_FIELDS(PipePart);

private:
    engine::Task<> RemoveLater();

    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Collider> _collider;
    bool _waitForMovementFinish = false;
    engine::CancellationTokenSource _cts;
};

}  // namespace game::Locations::Street::Pipe
