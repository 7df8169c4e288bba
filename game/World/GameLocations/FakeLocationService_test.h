/*
 * Stands in for the location service with plain public fields that a test sets and reads directly.
 * Switch drives a whole location change synchronously through the two events and the reactive
 * value, so subscribers have run by the time it returns. LoadLocation is separate: it records the
 * request and changes nothing else.
 */
#pragma once

// A location service driven by hand, for tests. Included by tests only.

#include <vector>

#include "engine/rx/ReactiveProperty.h"
#include "game/World/GameLocations/ILocationService.h"

namespace game::GameLocations::Testing {

class FakeLocationService final : public ILocationService {
public:
    engine::Event<LocationLoadingPlace>& LocationLoaded() override { return loaded; }
    engine::Event<LocationSwitchData>& LocationLoadingStarted() override { return started; }
    const engine::IReadOnlyReactiveProperty<LocationType>& CurrentLocation() const override {
        return location.AsReadOnly();
    }
    bool CanBeChanged() const override { return true; }
    void SetCanBeChanged(bool) override {}
    // Logs the target in loads and reports completion; the current location stays as it was until
    // the test calls Switch.
    engine::Task<void> LoadLocation(LocationType target, LocationLoadingPlace, bool) override {
        loads.push_back(target);
        return engine::Task<void>::Completed();
    }
    engine::Transform* GetLocationTransform() const override { return root; }
    LocationObjectsProvider* CurrentObjectsProvider() const override { return provider; }
    const ConnectorBorderData& BorderData() const override { return borders; }
    LocationType PreviousLocation() const override { return previous; }

    // A switch as the location service runs it, in one go: started, the value, loaded.
    void Switch(LocationType next) {
        // Raised while the value still holds the old location: going from STREET to BATHROOM sends
        // {STREET, BATHROOM}.
        started.Raise(LocationSwitchData{location.Value(), next});
        // Must come before SetValue, or previous would equal next.
        previous = location.Value();
        location.SetValue(next);
        loaded.Raise(LocationLoadingPlace::Needs);
    }

    engine::Event<LocationLoadingPlace> loaded;
    engine::Event<LocationSwitchData> started;
    // Starts at STREET, so code that reads it before any Switch already sees a real location.
    engine::ReactiveProperty<LocationType> location{LocationType::STREET};
    LocationType previous = LocationType::NONE;
    LocationObjectsProvider* provider = nullptr;
    engine::Transform* root = nullptr;
    ConnectorBorderData borders{LocationType::STREET, -10.0f, 10.0f, 0.0f, 6.0f};
    std::vector<LocationType> loads;
};

}  // namespace game::GameLocations::Testing
