#pragma once

#include "engine/rx/IReadOnlyReactiveProperty.h"
#include "game/GameLocations/FireAlarmState.h"

namespace game::GameLocations {

// The state of the bathroom's fire alarm.
class IFireAlarmStateService {
public:
    virtual ~IFireAlarmStateService() = default;
    // A subscriber gets the current state at once, then every change.
    virtual const engine::IReadOnlyReactiveProperty<FireAlarmState>& CurrentFireAlarmState() const = 0;
};

}  // namespace game::GameLocations
