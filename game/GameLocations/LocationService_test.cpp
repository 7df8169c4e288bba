/*
 * Checks the location service inside a real container, runtime and asset folder, with only the
 * saving replaced by a map in memory. The fixture writes two templates and binds the services. A
 * test seeds the saved location if it needs one, calls Start, then steps the runtime a frame so
 * that the delayed first placement happens. The callbacks attached by Start record what was
 * announced.
 */
#include "game/GameLocations/LocationService.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBusInstaller.h"
#include "game/Core/Signals/LocationLoadedSignal.h"
#include "game/GameLocations/LocationObjectsProvider.h"
#include "game/Utils/Testing/TempDir.h"

namespace game::GameLocations {
namespace {

// Packages live in the map as long as the fixture, so a value reset before Start is what
// Initialize later reads.
class MemorySaving final : public Core::Services::Saving::ISavingService {
public:
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }
    std::map<std::string, std::shared_ptr<void>> packages;

protected:
    std::shared_ptr<void> GetPackageOfType(const std::string& key, const engine::FieldType&,
                                           const std::function<std::shared_ptr<void>()>& make) override {
        // The first request for a key builds its package and later ones share the pointer. The map
        // holds untyped pointers and the field type is ignored, so a key must keep one type.
        auto& package = packages[key];
        if (!package) {
            package = make();
        }
        return package;
    }
};

// Two small location templates, the street with one door and the mall with several.
void WriteTemplates(const std::filesystem::path& root) {
    // The folder must exist before the streams open, since ofstream creates no directories and
    // fails silently.
    std::filesystem::create_directories(root / "templates");
    std::filesystem::create_directories(root / "configs");
    // The refs name child objects of the same template, so a ref and its child's name must change
    // together.
    std::ofstream(root / "templates" / "PF_Street_Location.json") << R"({"name": "PF_Street_Location",
        "components": [{"type": "LocationObjectsProvider", "fields": {
            "CatNeedsPoint": {"ref": "Needs", "component": "Transform"},
            "CatDoorPoint": {"ref": "Door", "component": "Transform"}}}],
        "children": [{"name": "Needs", "position": {"x": 1.5, "y": 0, "z": 0}},
                     {"name": "Door", "position": {"x": 8, "y": 0, "z": 0}}]})";
    std::ofstream(root / "templates" / "PF_Mall_Location.json") << R"({"name": "PF_Mall_Location",
        "components": [{"type": "LocationObjectsProvider", "fields": {
            "CatNeedsPoint": {"ref": "Needs", "component": "Transform"},
            "IsMultiDoorsLocation": true,
            "LocationsToPoints": [{"LocationType": "STREET", "Location": {"ref": "FromStreet", "component": "Transform"}}]}}],
        "children": [{"name": "Needs", "position": {"x": -2, "y": 0, "z": 0}},
                     {"name": "FromStreet", "position": {"x": -9, "y": 0, "z": 0}}]})";
}

class LocationServiceTest : public ::testing::Test {
protected:
    LocationServiceTest() {
        WriteTemplates(dir.Path());
        // The rows differ in minX, -10 for the street and -12 for the mall, so a test can tell
        // which one is in use.
        borders->Borders = {{LocationType::STREET, -10, 10, 0, 6}, {LocationType::MALL, -12, 12, 0, 6}};
        container->Install<engine::SignalBusInstaller>();
        container->DeclareSignal<Core::Signals::LocationLoadedSignal>();
        container->BindInstance(borders);
        container->Bind<Core::Services::Saving::ISavingService>().FromInstance(saving);
        container->BindInterfacesAndSelfTo<LocationService, ILocationService>().AsSingle();
    }
    // Runs before the members are destroyed, so the assets and runtime still exist when
    // LocationService releases its instance.
    ~LocationServiceTest() override { container->Dispose(); }

    // Subscribes after the container has started, which is early enough because the first
    // announcement waits for the next frame.
    LocationService& Start() {
        container->Start();
        container->Resolve<engine::SignalBus>()->Subscribe<Core::Signals::LocationLoadedSignal>(
            [this] { ++signals; });
        LocationService& service = *container->Resolve<LocationService>();
        service.LocationLoaded().Add([this, &service](LocationLoadingPlace place) {
            loads.push_back(place);
            // Reading the provider inside the callback proves it was set before the event, which a
            // check after the frame could not show.
            providerAtLoad = service.CurrentObjectsProvider();
        });
        return service;
    }

    // Members are built in this order and destroyed in reverse, so the folder exists before Assets
    // gets its path and the runtime outlives the assets.
    engine::Runtime runtime;
    Utils::Testing::TempDir dir;
    engine::Assets assets{dir.Path()};
    std::shared_ptr<MemorySaving> saving = std::make_shared<MemorySaving>();
    std::shared_ptr<LocationBorderConfig> borders = std::make_shared<LocationBorderConfig>();
    std::shared_ptr<engine::DiContainer> container = std::make_shared<engine::DiContainer>();
    int signals = 0;
    std::vector<LocationLoadingPlace> loads;
    LocationObjectsProvider* providerAtLoad = nullptr;
};

TEST_F(LocationServiceTest, TheSavedLocationIsPlacedOnTheNextFrameAndAnnouncedOnce) {
    // MALL differs from the STREET default, so seeing it proves the saved value was read.
    saving->ResetPackage(LocationService::SAVE_KEY, LocationType::MALL);
    LocationService& service = Start();
    EXPECT_EQ(service.CurrentLocation().Value(), LocationType::MALL);
    EXPECT_FLOAT_EQ(service.BorderData().minX, -12.0f);
    // The location and its borders are known at once, while the provider waits for the first
    // frame.
    EXPECT_EQ(service.CurrentObjectsProvider(), nullptr);
    EXPECT_TRUE(loads.empty());

    runtime.Frame(0.02f);
    ASSERT_NE(service.CurrentObjectsProvider(), nullptr);
    EXPECT_EQ(providerAtLoad, service.CurrentObjectsProvider())
        << "the provider is in place when it is announced";
    EXPECT_TRUE(service.CurrentObjectsProvider()->IsMultiDoorsLocation);
    EXPECT_EQ(loads, std::vector<LocationLoadingPlace>{LocationLoadingPlace::Needs});
    EXPECT_EQ(signals, 1);
    // A second frame shows that the first load does not repeat.
    runtime.Frame(0.02f);
    EXPECT_EQ(signals, 1);
}

TEST_F(LocationServiceTest, AChangeReplacesTheInstanceAndTellsThePlaceWithoutTheStartSignal) {
    LocationService& service = Start();
    runtime.Frame(0.02f);
    LocationObjectsProvider* street = service.CurrentObjectsProvider();
    ASSERT_NE(street, nullptr);
    // The Ref can still report whether the object lives after the change, when the raw `street`
    // pointer must no longer be used.
    engine::Ref<engine::GameObject> streetObject(&street->GetGameObject());
    float borderSeen = 0.0f;
    // Subscribing first delivers the street's -10; the change then overwrites it with the row held
    // at the moment of notification.
    service.CurrentLocation().Subscribe([&](LocationType) { borderSeen = service.BorderData().minX; });

    service.ChangeLocation(LocationType::MALL, LocationLoadingPlace::Door);
    EXPECT_FLOAT_EQ(borderSeen, -12.0f) << "the border row is the new one when the location changes";
    EXPECT_EQ(service.PreviousLocation(), LocationType::STREET);
    EXPECT_EQ(loads.back(), LocationLoadingPlace::Door);
    ASSERT_NE(providerAtLoad, nullptr);
    // The -9 is the x of the mall template's FromStreet child, reached through its ref.
    EXPECT_FLOAT_EQ(providerAtLoad->LocationsToPoints.at(0).Location->Position().x, -9.0f);
    runtime.Frame(0.02f);
    EXPECT_FALSE(streetObject.IsAlive());
    // Still the one from the first load: ChangeLocation raises the event but does not fire the
    // signal.
    EXPECT_EQ(signals, 1);
}

TEST_F(LocationServiceTest, ALocationWithoutTemplateIsStillAnnouncedSoTheCatCanSpawn) {
    // BASEMENT has a template key but no file in the test folder, so the load fails and
    // PlaceTemplate logs it.
    saving->ResetPackage(LocationService::SAVE_KEY, LocationType::BASEMENT);
    engine::LogCapture log;
    LocationService& service = Start();
    runtime.Frame(0.02f);
    EXPECT_EQ(service.CurrentObjectsProvider(), nullptr);
    // The failure stays inside PlaceTemplate, so FirstLoad goes on to fire the signal.
    EXPECT_EQ(signals, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "PF_Basement_Location"));
}

}  // namespace
}  // namespace game::GameLocations
