#pragma once

#include <memory>
#include <utility>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

namespace game::Locations::Bath::Door {

// The base of a door's swing: opening an open door or closing a closed one does nothing; this base swings
// nothing at all.
class DoorAnimationComponent : public engine::Component {
public:
    ENGINE_COMPONENT(DoorAnimationComponent)

    bool IsOpened() const noexcept { return _isOpened; }

    virtual engine::Task<> OpenDoor() { co_return; }
    virtual engine::Task<> CloseDoor() { co_return; }

    void OnDestroy() override;

protected:
    engine::Sequence _sequence;
    std::unique_ptr<engine::CancellationTokenSource> _cts;
    bool _isOpened = false;
};

// Two leaves that turn open in opposite directions about the vertical.
class DoorRotationComponent final : public DoorAnimationComponent {
public:
    ENGINE_COMPONENT(DoorRotationComponent)
    ENGINE_FIELDS(DoorRotationComponent);

    engine::Task<> OpenDoor() override;
    engine::Task<> CloseDoor() override;

    void Start() override;

private:
    // Targets in world Euler angles of the first and the second leaf.
    engine::Task<> Rotate(engine::Vector3 first, engine::Vector3 second);

    engine::Ref<engine::Transform> _doorFirst;
    engine::Ref<engine::Transform> _doorSecond;
    float _rotationAngle = 80;
    float _rotationSpeed = 0.4f;
    std::pair<float, float> _defaultAngles{0.0f, 0.0f};
};

}  // namespace game::Locations::Bath::Door
