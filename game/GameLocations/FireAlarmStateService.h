#pragma once

#include "engine/core/TypeName.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/GameLocations/IFireAlarmStateService.h"

namespace game::GameLocations {

// Stand-in until the bathroom's fire alarm exists: CLOSED until someone sets another state.
class FireAlarmStateService final : public IFireAlarmStateService {
    ENGINE_TYPE_NAME(FireAlarmStateService)

public:
    const engine::IReadOnlyReactiveProperty<FireAlarmState>& CurrentFireAlarmState() const override {
        return _state.AsReadOnly();
    }
    void SetState(FireAlarmState state) { _state.SetValue(state); }

private:
    engine::ReactiveProperty<FireAlarmState> _state{FireAlarmState::CLOSED};
};

}  // namespace game::GameLocations
