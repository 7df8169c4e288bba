/*
 * Holds the alarm state, one registered transform and an event for water shots, and offers them to
 * other objects through the interface. Observers get a read-only view of the state, so changes go
 * through SetFireAlarmState. The location service is an optional dependency, and the subscription
 * to it is kept in a member between Initialize and LateDispose.
 */
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/World/GameLocations/IFireAlarmStateService.h"
#include "game/World/GameLocations/ILocationService.h"
#include "game/World/GameLocations/UnsetReactiveProperty.h"

namespace game::GameLocations {

// The fire alarm's state: CLOSED (silent) until its first assignment, set to CLOSED at every location
// value. Without a location service (tests) nothing resets it.
class FireAlarmStateService final : public IFireAlarmStateService,
                                    public engine::IInitializable,
                                    public engine::ILateDisposable,
                                    public engine::Uses<engine::Optional<ILocationService>> {
    ENGINE_TYPE_NAME(FireAlarmStateService)

public:
    void Initialize() override;
    void LateDispose() override;

    engine::Event<>& WaterShot() override { return _waterShot; }
    engine::Transform* NeedCatDistancePoint() const override { return _needCatDistancePoint.Get(); }
    const engine::IReadOnlyReactiveProperty<FireAlarmState>& CurrentFireAlarmState() const override {
        return _state.AsReadOnly();
    }
    void SetFireAlarmState(FireAlarmState state) override { _state.SetValue(state); }
    void SetNeedCatDistancePoint(engine::Transform* point) override { _needCatDistancePoint.Reset(point); }
    // Leaves the alarm state alone; the event carries no data, so listeners learn just that a shot
    // happened.
    void InvokeWaterShot() override { _waterShot.Raise(); }

private:
    // CLOSED can be read from the start, but early subscribers hear nothing until a value is
    // assigned. A plain ReactiveProperty would tell them at once.
    UnsetReactiveProperty<FireAlarmState> _state{FireAlarmState::CLOSED};
    engine::Ref<engine::Transform> _needCatDistancePoint;
    engine::Event<> _waterShot;
    // Stays null when there is no location service to subscribe to.
    std::shared_ptr<engine::IDisposable> _locationSubscription;
};

}  // namespace game::GameLocations
