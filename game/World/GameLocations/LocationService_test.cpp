/*
 * Runs the location service in real containers against small templates in a temporary folder and
 * compares the order of its steps. Recorder and RecordingOffers write to one journal, which the
 * tests match line by line. The offer step stays open until a test calls Finish, which gives each
 * test a fixed point to stop at. Tests therefore set the save, call Start, run frames with
 * UntilOffer, and then finish the offer to let the switch end.
 */
#include "game/World/GameLocations/LocationService.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/di/ContainerLoop.h"
#include "engine/di/DiContainer.h"
#include "engine/di/InstallerComponent.h"
#include "engine/di/SignalBusInstaller.h"
#include "game/Core/Services/Assets/AssetsService.h"
#include "game/Core/Services/Saving/MemorySaving_test.h"
#include "game/Core/Signals/LocationLoadedSignal.h"
#include "game/Hud/UI/Root/Screens/LoadingCurtainScreen/LoadingCurtainScreen.h"
#include "game/Utils/Testing/TempDir.h"
#include "game/World/GameLocations/LocationObjectsProvider.h"

namespace game::GameLocations {
namespace {

using Core::Services::Saving::ISavingService;

using Core::Services::Saving::Testing::MemorySaving;

// What the journal of a switch reads: one line per step.
std::vector<std::string>& Journal() {
    // One journal for the whole process, so the fixture clears it for each test, and tests clear
    // it again to look at a single switch.
    static std::vector<std::string> journal;
    return journal;
}

// Notes every offer step; each waits until the test ends it.
class RecordingOffers final : public OffersSystem::IOfferPresentingService {
public:
    void Bootstrap() override {}
    engine::Task<bool> ShowOfferAt(OffersSystem::Placement placement) override {
        Journal().push_back("offer " + placement.OfferPlacement);
        // Made anew for each offer; a non-null pending is also how UntilOffer knows that the step
        // was reached.
        pending = std::make_shared<engine::TaskCompletionSource<bool>>();
        return pending->GetTask();
    }
    void Finish() {
        // Emptied before the result is set, because setting it can resume the switch at once, and
        // an offer opened from there must not be wiped out. With no open offer the call does
        // nothing.
        if (auto done = std::exchange(pending, nullptr)) {
            done->TrySetResult(false);
        }
    }
    std::shared_ptr<engine::TaskCompletionSource<bool>> pending;
};

// Journals the location service's events and values from the moment the container makes it, before
// the service's start-up load.
class Recorder final : public engine::Uses<ILocationService> {
public:
    Recorder() {
        // The handlers below hold this reference, so the service has to outlive their use.
        ILocationService& service = *Get<ILocationService>();
        service.LocationLoadingStarted().Add([&service](const LocationSwitchData& data) {
            Journal().push_back("started " + ToString(data.PreviousLocation) + ">" +
                                ToString(data.NextLocation) +
                                (service.GetLocationTransform() ? " old instance" : ""));
        });
        // Subscribing adds no entry by itself: the journals of the first load begin with
        // "started", not with "current NONE".
        _subscription = service.CurrentLocation().Subscribe([&service](LocationType location) {
            // One instance is taken off for the alerts object that the fixture creates. "instances
            // 0" thus shows that the old location was already released when observers ran.
            Journal().push_back("current " + ToString(location) + " previous " +
                                ToString(service.PreviousLocation()) + " border " +
                                std::to_string(static_cast<int>(service.BorderData().minX)) + " instances " +
                                std::to_string(engine::Assets::Current().InstanceCount() - 1));
        });
        service.LocationLoaded().Add([&service](LocationLoadingPlace place) {
            LocationObjectsProvider* provider = service.CurrentObjectsProvider();
            // The cast cuts the fraction off, so the street's 1.5 reads "needs 1" and the
            // bathroom's -3 reads "needs -3". The number tells which template was really loaded.
            Journal().push_back("loaded " + ToString(place) +
                                (provider ? " needs " + std::to_string(static_cast<int>(
                                                            provider->CatNeedsPoint->Position().x))
                                          : " nothing"));
        });
    }
    ~Recorder() { _subscription->Dispose(); }

private:
    std::shared_ptr<engine::IDisposable> _subscription;
};

std::string Location(const std::string& name, float needsX, float doorX) {
    // The root carries the provider, and its references name the children below it. CatNeedsPoint
    // and Spline have to be given because the component marks them as required.
    return R"({"name": ")" + name + R"(",
        "components": [{"type": "LocationObjectsProvider", "fields": {
            "CatNeedsPoint": {"ref": "Needs", "component": "Transform"},
            "CatDoorPoint": {"ref": "Door", "component": "Transform"},
            "Spline": {"ref": "Path", "component": "SplineContainer"}}}],
        "children": [{"name": "Needs", "position": {"x": )" +
           std::to_string(needsX) + R"(, "y": 0, "z": 0}},
                     {"name": "Door", "position": {"x": )" +
           std::to_string(doorX) + R"(, "y": 0, "z": 0}},
                     {"name": "Path", "components": [{"type": "SplineContainer",
                         "fields": {"_knots": [{"x": -5, "y": 0, "z": 0}, {"x": 5, "y": 0, "z": 0}]}}]}]})";
}

// The street and the bathroom; the mall's template does not parse; the basement has none. The alert
// navigator holds the curtain.
void WriteContent(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "templates");
    // The file names must equal the keys from TemplateKey, or the load finds no template.
    std::ofstream(root / "templates" / "PF_Street_Location.json") << Location("PF_Street_Location", 1.5f, 8);
    std::ofstream(root / "templates" / "PF_Bathroom_Location.json")
        << Location("PF_Bathroom_Location", -3, -5);
    // The JSON breaks off after its first member, which gives a file that exists but cannot be
    // parsed, as opposed to the basement's absent file.
    std::ofstream(root / "templates" / "PF_Mall_Location.json") << R"({"name": "PF_Mall_Location", )";
    std::ofstream(root / "templates" / "LoadingCurtainScreen.json") << R"({"name": "LoadingCurtainScreen",
        "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"},
            {"type": "LoadingCurtainScreen", "fields": {"_loadingCurtain": {"ref": "", "component": "CanvasGroup"}}},
            {"type": "LoadingCurtainScreenControllerInstaller",
             "fields": {"_loadingCurtainScreen": {"ref": "", "component": "LoadingCurtainScreen"}}}]})";
    std::ofstream(root / "templates" / "Alerts.json") << R"({"name": "Alerts", "components": [
        {"type": "Canvas"}, {"type": "StackNavigatorInstaller", "fields": {
            "_navigatorId": "GameHorizontalAlertNavigator",
            "_settings": {"ScreensTemplates": [{"template": "LoadingCurtainScreen"}]}}}]})";
}

class LocationServiceTest : public ::testing::Test {
protected:
    LocationServiceTest() {
        Journal().clear();
        WriteContent(dir.Path());
        // The first number is the minX that the journal prints, -10 for the street and -6 for the
        // bathroom. The mall and the basement have no row, so the failure cases also look up a
        // border that is not there.
        borders->Data = {{LocationType::STREET, -10, 10, 0, 6}, {LocationType::BATHROOM, -6, 6, 0, 5}};
        project->Install<engine::SignalBusInstaller>();
        project->DeclareSignal<Core::Signals::LocationLoadedSignal>();
        project
            ->BindInterfacesAndSelfTo<Core::Services::Assets::AssetsService,
                                      Core::Services::Assets::IAssetsService>()
            .AsSingle();
        // Bound as existing objects, so a test can change the save before the start and end offers
        // afterwards.
        project->Bind<ISavingService>().FromInstance(saving);
        project->Bind<OffersSystem::IOfferPresentingService>().FromInstance(offers);
        // The assets, the save, the offers and the signal bus sit in the parent, where several
        // scenes can share them.
        scene = project->CreateChild();
        // Instantiated before the scene is set up, because the installers that bind the curtain's
        // navigator are components of this object.
        alerts = &assets.Instantiate(assets.LoadTemplate("Alerts"));
        for (engine::InstallerComponent* installer :
             alerts->GetComponentsInChildren<engine::InstallerComponent>(true)) {
            scene->Install(*installer);
        }
        scene->BindInstance(borders);
        scene->BindInterfacesAndSelfTo<LocationService, ILocationService>().AsSingle();
        // Nothing resolves the recorder, so it has to be made eagerly or it would miss the first
        // load.
        scene->Bind<Recorder>().AsSingle().NonLazy();
    }
    ~LocationServiceTest() override {
        // The loop was built on the scene, so it goes first; the child container is then disposed
        // before its parent.
        loop.reset();
        scene->Dispose();
        project->Dispose();
    }

    LocationService& Start() {
        project->Start();
        // Subscribed before the scene starts, since the service's first load begins with that
        // start.
        project->Resolve<engine::SignalBus>()->Subscribe<Core::Signals::LocationLoadedSignal>(
            [] { Journal().push_back("LocationLoadedSignal"); });
        scene->Start();
        loop = std::make_unique<engine::ContainerLoop>(*scene);
        return *scene->Resolve<LocationService>();
    }

    LocationType Saved() {
        return saving->GetPackage<LocationType>(LocationService::CURRENT_LOCATION, LocationType::STREET)
            ->Item();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // At 0.02 s a frame, 12 frames make 0.24 s, just short of the curtain's 0.25 s; the
            // 13th passes it.
            runtime.Frame(0.02f);
        }
    }
    // Frames until the offer step is reached (at most `limit`).
    void UntilOffer(int limit = 20) {
        // The default of 20 frames is 0.4 s, enough for the curtain's wait and the load. An offer
        // still open from before ends the loop at once, so tests finish it first.
        for (int i = 0; i < limit && !offers->pending; ++i) {
            Frames(1);
        }
        ASSERT_NE(offers->pending, nullptr) << "no offer step";
    }
    engine::Transform* Curtain() {
        auto* curtain = alerts->GetComponentInChildren<UI::Root::Screens::LoadingCurtainScreen>(true);
        return curtain ? &curtain->GetTransform() : nullptr;
    }

    engine::Runtime runtime;
    Utils::Testing::TempDir dir;
    // Built from the folder's path, so it must be declared after dir. The templates are written
    // later, in the constructor's body, and are read when they are first asked for.
    engine::Assets assets{dir.Path()};
    std::shared_ptr<MemorySaving> saving = std::make_shared<MemorySaving>();
    std::shared_ptr<RecordingOffers> offers = std::make_shared<RecordingOffers>();
    std::shared_ptr<LocationBorderConfig> borders = std::make_shared<LocationBorderConfig>();
    std::shared_ptr<engine::DiContainer> project = std::make_shared<engine::DiContainer>();
    std::shared_ptr<engine::DiContainer> scene;
    std::unique_ptr<engine::ContainerLoop> loop;
    engine::GameObject* alerts = nullptr;
};

TEST_F(LocationServiceTest, TheFirstLoadHasNoCurtainAndFiresTheSignalAfterTheOffer) {
    // Has to come before Start, as the service reads the saved location once, in Initialize.
    saving->ResetPackage(LocationService::CURRENT_LOCATION, LocationType::BATHROOM);
    LocationService& service = Start();
    UntilOffer();
    EXPECT_EQ(Curtain(), nullptr);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"started NONE>BATHROOM",
                                                   "current BATHROOM previous NONE border -6 instances 0",
                                                   "loaded Needs needs -3", "offer LocationChange"}));
    // More frames without Finish show that time alone does not release the signal.
    Frames(3);
    EXPECT_EQ(Journal().back(), "offer LocationChange") << "the signal waits for the offer step";
    offers->Finish();
    EXPECT_EQ(Journal().back(), "LocationLoadedSignal");
    EXPECT_FALSE(service.IsLoading());
}

TEST_F(LocationServiceTest, ASwitchRunsItsStepsInOrderBehindTheCurtain) {
    LocationService& service = Start();
    UntilOffer();
    offers->Finish();
    // A Ref can be asked whether its object is alive after the object is destroyed, which a plain
    // pointer could not tell.
    engine::Ref<engine::GameObject> street(service.CurrentObjectsProvider()->GetGameObject());
    Journal().clear();

    engine::Task<void> loading =
        service.LoadLocation(LocationType::BATHROOM, LocationLoadingPlace::Door, true);
    ASSERT_NE(Curtain(), nullptr) << "the curtain is pushed at once";
    Frames(12);  // 0.24 s
    EXPECT_TRUE(Journal().empty()) << "nothing happens before the curtain's 0.25 s";
    UntilOffer();
    // "old instance" shows that the street still stood when loading started, and "instances 0"
    // that it was released one step later.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"started STREET>BATHROOM old instance",
                                                   "current BATHROOM previous STREET border -6 instances 0",
                                                   "loaded Door needs -3", "offer LocationChange"}));
    EXPECT_EQ(Saved(), LocationType::BATHROOM);
    EXPECT_FALSE(street.IsAlive()) << "the old instance is gone before LocationLoaded";
    EXPECT_EQ(service.PreviousLocation(), LocationType::STREET);
    EXPECT_FALSE(loading.IsCompleted());
    offers->Finish();
    EXPECT_TRUE(loading.IsCompleted());
    // 0.6 s, time for the curtain to leave.
    Frames(30);
    EXPECT_EQ(Curtain(), nullptr) << "the curtain pops itself after LocationLoaded";
    EXPECT_EQ(Journal().back(), "offer LocationChange") << "the start-up signal fires once";
}

TEST_F(LocationServiceTest, TheCurrentLocationNoneAndASecondSwitchReturnAtOnce) {
    LocationService& service = Start();
    UntilOffer();
    offers->Finish();
    Journal().clear();
    // The curtain is requested on purpose: its absence shows that both calls returned before
    // Switch began.
    for (LocationType target : {LocationType::STREET, LocationType::NONE}) {
        engine::Task<void> load = service.LoadLocation(target, LocationLoadingPlace::Needs, true);
        EXPECT_TRUE(load.IsCompleted()) << ToString(target);
    }
    EXPECT_EQ(Curtain(), nullptr);
    Frames(20);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(offers->pending, nullptr);

    engine::LogCapture log;
    engine::Task<void> first =
        service.LoadLocation(LocationType::BATHROOM, LocationLoadingPlace::Needs, false);
    // The first switch has no curtain, so it has already made BATHROOM current. STREET therefore
    // passes the same-location check and is stopped by the loading flag, which is what logs
    // "refused".
    engine::Task<void> second =
        service.LoadLocation(LocationType::STREET, LocationLoadingPlace::Needs, false);
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "refused"));
    UntilOffer();
    offers->Finish();
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_EQ(service.CurrentLocation().Value(), LocationType::BATHROOM);
}

TEST_F(LocationServiceTest, ASavedValueThatIsNoLocationLoadsTheStreet) {
    // NONE is a valid enum value but not a location, so it tests the check in Initialize and not a
    // failed template load.
    saving->ResetPackage(LocationService::CURRENT_LOCATION, LocationType::NONE);
    engine::LogCapture log;
    LocationService& service = Start();
    UntilOffer();
    offers->Finish();
    EXPECT_EQ(service.CurrentLocation().Value(), LocationType::STREET);
    EXPECT_EQ(Saved(), LocationType::STREET);
    EXPECT_EQ(Journal().back(), "LocationLoadedSignal");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "none of the locations"));
}

// Each case starts its own scene without Start, so nothing journals LocationLoadedSignal and the
// offer stays the last entry.
TEST_F(LocationServiceTest, ATemplateThatFailsLoadsTheStreetAndWithNoStreetTheSignalStillFires) {
    struct Case {
        const char* name;
        LocationType saved;
        bool streetMissing;
        std::string loaded;
    };
    // In the last two cases the fallback finds the street, whose needs point at 1.5 prints as 1.
    // In the first it finds nothing, so LocationLoaded is raised with no provider.
    const std::vector<Case> cases = {
        // First: the street's template is read once per asset system.
        {"the street missing too", LocationType::MALL, true, "loaded Needs nothing"},
        {"an undecodable template", LocationType::MALL, false, "loaded Needs needs 1"},
        {"a missing template", LocationType::BASEMENT, false, "loaded Needs needs 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case in a scene of its own.
        const std::filesystem::path street = dir.Path() / "templates" / "PF_Street_Location.json";
        // The street's file is moved out of the templates folder for the first case and put back
        // when a later case needs it.
        if (c.streetMissing) {
            std::filesystem::rename(street, dir.Path() / "street.json");
        } else if (!std::filesystem::exists(street)) {
            std::filesystem::rename(dir.Path() / "street.json", street);
        }
        saving->ResetPackage(LocationService::CURRENT_LOCATION, c.saved);
        engine::LogCapture log;
        Journal().clear();
        // This scene has no alerts installers; the navigator is optional to the service, and the
        // first load shows no curtain.
        auto child = project->CreateChild();
        child->BindInstance(borders);
        child->BindInterfacesAndSelfTo<LocationService, ILocationService>().AsSingle();
        child->Bind<Recorder>().AsSingle().NonLazy();
        // The project container is shared by the cases, so only the first one starts it.
        if (!project->IsStarted()) {
            project->Start();
        }
        child->Start();
        LocationService& service = *child->Resolve<LocationService>();
        UntilOffer();
        offers->Finish();
        // The entry before the offer is the "loaded" line. Earlier ones differ from a plain load,
        // as the failed location and then STREET each become current.
        EXPECT_EQ(Journal().at(Journal().size() - 2), c.loaded);
        EXPECT_EQ(Journal().back(), "offer LocationChange");
        // Holds even with no street template, because SetLocation stores STREET before its load is
        // tried.
        EXPECT_EQ(service.CurrentLocation().Value(), LocationType::STREET);
        EXPECT_EQ(Saved(), LocationType::STREET);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is loaded instead"));
        child->Dispose();
        // Destroyed objects go at the end of a frame, so one frame clears this case's location
        // before the next case begins.
        Frames(1);
    }
}

}  // namespace
}  // namespace game::GameLocations
