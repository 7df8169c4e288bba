#pragma once

#include "engine/core/Event.h"
#include "engine/rx/IReadOnlyReactiveProperty.h"
#include "game/World/GameLocations/FireAlarmState.h"

namespace engine {
class Transform;
}

namespace game::GameLocations {

// The state of the bathroom's fire alarm, reset to CLOSED at every location value, and the water shots
// of its hose.
class IFireAlarmStateService {
public:
    virtual ~IFireAlarmStateService() = default;
    // Raised by InvokeWaterShot.
    virtual engine::Event<>& WaterShot() = 0;
    // The point the fire alarm registers.
    virtual engine::Transform* NeedCatDistancePoint() const = 0;
    // Silent until the first assignment; then a subscriber gets the current state at once, then every
    // change.
    virtual const engine::IReadOnlyReactiveProperty<FireAlarmState>& CurrentFireAlarmState() const = 0;
    // Observers are told only when the value differs, except on the very first assignment.
    virtual void SetFireAlarmState(FireAlarmState state) = 0;
    virtual void SetNeedCatDistancePoint(engine::Transform* point) = 0;
    virtual void InvokeWaterShot() = 0;
};

}  // namespace game::GameLocations
