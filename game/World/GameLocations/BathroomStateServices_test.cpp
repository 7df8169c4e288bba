/*
 * Checks the small state services of a location, mostly without a container: each is built
 * directly with its dependencies, and the tests call Initialize and LateDispose themselves. A fake
 * location service supplies the location value, which the tests set by hand. Observers write what
 * they are told into lists, so the checks cover both the values and how often they were told.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "game/World/GameLocations/DirectionLightService.h"
#include "game/World/GameLocations/FireAlarmStateService.h"
#include "game/World/GameLocations/LightSwitcherService.h"
#include "game/World/GameLocations/WindowStateService.h"

namespace game::GameLocations {
namespace {

// The location value as the location service gives it: silent until its first load.
class SilentLocation final : public ILocationService {
public:
    engine::Event<LocationLoadingPlace>& LocationLoaded() override { return loaded; }
    engine::Event<LocationSwitchData>& LocationLoadingStarted() override { return started; }
    const engine::IReadOnlyReactiveProperty<LocationType>& CurrentLocation() const override {
        return location.AsReadOnly();
    }
    bool CanBeChanged() const override { return true; }
    void SetCanBeChanged(bool) override {}
    engine::Task<void> LoadLocation(LocationType, LocationLoadingPlace, bool) override {
        return engine::Task<void>::Completed();
    }
    engine::Transform* GetLocationTransform() const override { return nullptr; }
    LocationObjectsProvider* CurrentObjectsProvider() const override { return nullptr; }
    const ConnectorBorderData& BorderData() const override { return borders; }
    LocationType PreviousLocation() const override { return LocationType::NONE; }

    engine::Event<LocationLoadingPlace> loaded;
    engine::Event<LocationSwitchData> started;
    // Holds NONE from the start but tells subscribers nothing until the first SetValue, unlike the
    // state properties tested below, which tell a new observer at once.
    UnsetReactiveProperty<LocationType> location{LocationType::NONE};
    ConnectorBorderData borders;
};

class BathroomStateServicesTest : public ::testing::Test {
protected:
    // The services subscribe to the location first and the recording observers come after. Both
    // lists stay empty at this point, because no location value has been set.
    BathroomStateServicesTest() {
        alarm.Initialize();
        window.Initialize();
        alarm.CurrentFireAlarmState().Subscribe([this](FireAlarmState state) { alarms.push_back(state); });
        window.CurrentWindowState().Subscribe([this](WindowState state) { windows.push_back(state); });
    }
    // Stands in for the container's late dispose, ending the subscriptions while the location is
    // still alive.
    ~BathroomStateServicesTest() override {
        alarm.LateDispose();
        window.LateDispose();
    }

    // Must stay above the two services: members are initialised in order of declaration, and both
    // are built from it.
    std::shared_ptr<SilentLocation> location = std::make_shared<SilentLocation>();
    FireAlarmStateService alarm = engine::ConstructWith<FireAlarmStateService>(location);
    WindowStateService window = engine::ConstructWith<WindowStateService>(location);
    std::vector<FireAlarmState> alarms;
    std::vector<WindowState> windows;
};

TEST_F(BathroomStateServicesTest, EveryLocationValueResetsBothStatesAndARepeatIsToldOnce) {
    EXPECT_TRUE(alarms.empty()) << "silent before the first location";
    EXPECT_TRUE(windows.empty());
    location->location.SetValue(LocationType::STREET);
    EXPECT_EQ(alarms, std::vector<FireAlarmState>{FireAlarmState::CLOSED}) << "the first value is told";
    EXPECT_EQ(windows, std::vector<WindowState>{WindowState::CLOSED});

    alarm.SetFireAlarmState(FireAlarmState::SIGNAL);
    // Setting the same value again is not told, so SIGNAL appears once in the list although it was
    // set twice.
    alarm.SetFireAlarmState(FireAlarmState::SIGNAL);
    window.SetWindowState(WindowState::OPENED);
    window.SetWindowState(WindowState::OPENED);
    EXPECT_EQ(alarms, (std::vector<FireAlarmState>{FireAlarmState::CLOSED, FireAlarmState::SIGNAL}));
    EXPECT_EQ(windows, (std::vector<WindowState>{WindowState::CLOSED, WindowState::OPENED}));

    // Neither location is the bathroom.
    location->location.SetValue(LocationType::MALL);
    // Both states had been moved away from CLOSED above, so finding them CLOSED proves that the
    // new location reset them.
    EXPECT_EQ(alarm.CurrentFireAlarmState().Value(), FireAlarmState::CLOSED);
    EXPECT_EQ(window.CurrentWindowState().Value(), WindowState::CLOSED);
    // The three entries are CLOSED from STREET, SIGNAL from the test and CLOSED from MALL.
    EXPECT_EQ(alarms.size(), 3u);

    std::vector<FireAlarmState> late;
    alarm.CurrentFireAlarmState().Subscribe([&late](FireAlarmState state) { late.push_back(state); });
    // The late observer gets just the current value, not the three told before it subscribed.
    EXPECT_EQ(late, std::vector<FireAlarmState>{FireAlarmState::CLOSED}) << "a new observer is told at once";
}

TEST_F(BathroomStateServicesTest, AWaterShotReachesItsListenersAndNobodyListeningIsFine) {
    // Raised with no listener attached; it must neither fail nor be kept for later, which is why
    // three shots in all give a count of 2.
    alarm.InvokeWaterShot();
    int shots = 0;
    alarm.WaterShot().Add([&shots] { ++shots; });
    alarm.InvokeWaterShot();
    alarm.InvokeWaterShot();
    EXPECT_EQ(shots, 2);
    engine::Runtime runtime;
    engine::GameObject& point = engine::GameObject::Create("Point");
    // The point is only stored and handed back, so the check compares addresses.
    alarm.SetNeedCatDistancePoint(&point.GetTransform());
    EXPECT_EQ(alarm.NeedCatDistancePoint(), &point.GetTransform());
}

TEST(LightSwitcherServiceTest, TheLightStartsOnAndANewObserverIsToldAtOnce) {
    LightSwitcherService light;
    std::vector<bool> seen;
    light.IsLight().Subscribe([&seen](bool on) { seen.push_back(on); });
    // The first switch changes true to false and is told; the second changes nothing, so the early
    // observer sees two values in all.
    light.Switch(false);
    light.Switch(false);
    std::vector<bool> late;
    light.IsLight().Subscribe([&late](bool on) { late.push_back(on); });
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    // Subscribed after the switches, this observer is told false alone and never sees the initial
    // true.
    EXPECT_EQ(late, std::vector<bool>{false});
}

TEST(DirectionLightServiceTest, TheLightTakesEachLocationsIntensityWhenTheValueChanges) {
    engine::Runtime runtime;
    engine::GameObject& object = engine::GameObject::Create("Light");
    engine::Light& light = object.AddComponent<engine::Light>();
    // Differs from both intensities expected below, so an untouched light can be told from one
    // that was set.
    light.SetIntensity(0.5f);
    // The directional light is the one part of the environment that this service uses, so the rest
    // is left null.
    auto environment = std::make_shared<Core::SceneEnvironment::SceneEnvironmentProvider>(
        nullptr, nullptr, engine::Ref<engine::Light>(light), nullptr, nullptr);
    auto location = std::make_shared<SilentLocation>();
    // Built after the location and the environment, and therefore destroyed before them.
    DirectionLightService service = engine::ConstructWith<DirectionLightService>(location, environment);
    service.Initialize();
    EXPECT_FLOAT_EQ(light.Intensity(), 0.5f) << "nothing before the first location";
    location->location.SetValue(LocationType::BATHROOM);
    EXPECT_FLOAT_EQ(light.Intensity(), 1.2f);
    location->location.SetValue(LocationType::BASEMENT);
    EXPECT_FLOAT_EQ(light.Intensity(), 1.79f);
    EXPECT_FLOAT_EQ(service.GetCurrentLocationIntensity(), 1.79f);
    // NONE has no entry in the table. Asking for its intensity throws, whereas a change to such a
    // location would leave the light as it is.
    EXPECT_THROW(service.GetLocationIntensity(LocationType::NONE), std::out_of_range);
    // Called by hand because no container does it here; it ends the subscription whose callback
    // points at the service.
    service.LateDispose();
}

}  // namespace
}  // namespace game::GameLocations
