/*
 * Checks the restore service against a real saving service on a temporary folder, with a fake
 * clock and fake remote values. Each test starts with one run already open; Restart saves, drops
 * both services and builds new ones over the same folder, so whatever is still there came through
 * the save. Remote values are read when a run starts, so a test that changes them must restart
 * before it looks at the result.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/ClockOverride.h"
#include "engine/core/FakeClock.h"
#include "engine/di/SignalBus.h"
#include "engine/prefs/Preferences.h"
#include "game/Core/Services/Saving/SavingService.h"
#include "game/Core/Signals/AppStateChangeSignal.h"
#include "game/Utils/Testing/TempDir.h"
#include "game/World/ObjectsRestore/ObjectsRestoreService.h"

namespace game::ObjectsRestore {
namespace {

// Serves remote values from a plain map that tests fill by key; the two asynchronous calls are
// complete at once, so nothing has to be awaited.
class FakeRemote final : public Core::Services::RemoteConfig::IRemoteConfigService {
public:
    engine::Task<void> InitializationAwaiter() override { return engine::Task<void>::Completed(); }
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }
    Core::Services::RemoteConfig::ParameterVariant GetValue(std::string_view key) override {
        const auto found = values.find(std::string(key));
        // An absent key gives a default variant, which lets a test leave out the custom list.
        return found == values.end() ? Core::Services::RemoteConfig::ParameterVariant()
                                     : Core::Services::RemoteConfig::ParameterVariant(found->second);
    }
    bool HasValue(std::string_view key) override { return values.count(std::string(key)) > 0; }
    std::map<std::string, std::string> values;
};

// One run of the game: a saving service over the data folder and a restore service on it.
class RestoreTest : public ::testing::Test {
protected:
    // Default hours for all tests: 2 for rare and 0.5 for often. They must be in place before
    // StartRun, since Initialize reads them there.
    RestoreTest() {
        remote->values["objectsRestoringData"] =
            R"({"RareObjectUpdateTime": 2, "OftenObjectUpdateTime": 0.5})";
        StartRun();
    }
    ~RestoreTest() override { EndRun(); }

    // Builds a run from the bottom up: the preferences and the bus feed the saving service, which
    // must exist before the restore service asks it for its package.
    void StartRun() {
        prefs = std::make_shared<engine::Preferences>(dir.Path());
        bus = std::make_shared<engine::SignalBus>();
        bus->DeclareSignal<Core::Signals::AppStateChangeSignal>();
        saving = engine::MakeWith<Core::Services::Saving::SavingService>(bus, prefs);
        saving->Bootstrap().Forget();
        service = engine::MakeWith<ObjectsRestoreService>(saving, remote, editor);
        service->Initialize();
    }
    void EndRun() {
        // Skipped when no run is open, so ending twice does no harm.
        if (saving) {
            saving->Save();
        }
        // The restore service goes before the saving service it was built on.
        service.reset();
        saving.reset();
    }
    void Restart() {
        EndRun();
        StartRun();
    }
    // Reads the instant through the same key the service uses; at() throws when the id is not
    // registered, which fails the test.
    engine::DateTime InstantOf(const std::string& id) {
        auto package = saving->GetPackage<RestoringSet>(ObjectsRestoreService::OBJECTS_RESTORING_SET_KEY, {});
        return package->Item().at(id);
    }

    // Time stands still at this instant until a test advances it, so instants can be compared for
    // equality.
    std::shared_ptr<engine::FakeClock> clock =
        std::make_shared<engine::FakeClock>(engine::DateTime::FromUnixMilliseconds(1'790'000'000'000LL));
    // Declared after the clock because members are initialised in order and this one takes the
    // clock.
    engine::ClockOverride clockOverride{clock};
    // Outlives the single runs, which is what carries the saved map across a Restart.
    Utils::Testing::TempDir dir;
    std::shared_ptr<FakeRemote> remote = std::make_shared<FakeRemote>();
    std::shared_ptr<ObjectsUpdateConfig> editor = std::make_shared<ObjectsUpdateConfig>();
    std::shared_ptr<engine::Preferences> prefs;
    std::shared_ptr<engine::SignalBus> bus;
    std::shared_ptr<Core::Services::Saving::SavingService> saving;
    std::shared_ptr<ObjectsRestoreService> service;
};

// Crate is in both lists and twice in the remote one, Brick only in the editor list and Cardboard
// in neither, so the cases cover each step of the lookup.
TEST_F(RestoreTest, RestoreHoursComeFromTheRemoteListThenTheEditorListThenTheUpdateType) {
    editor->ObjectsUpdateSet = {{ObjectType::Crate, 7}, {ObjectType::Brick, 9}};
    remote->values["customObjectsRestoreSet"] =
        R"([{"objectType": "Crate", "UpdateTime": 3}, {"objectType": "Crate", "UpdateTime": 4}])";
    Restart();
    struct Case {
        ObjectType kind;
        ObjectUpdateType update;
        float hours;
    };
    const Case cases[] = {
        {ObjectType::Crate, ObjectUpdateType::Rare, 3},      // remote before editor, first remote entry
        {ObjectType::Brick, ObjectUpdateType::Often, 9},     // editor entry
        {ObjectType::Cardboard, ObjectUpdateType::Rare, 2},  // by update type
        {ObjectType::Cardboard, ObjectUpdateType::Often, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(service->RestoreHours({"x", c.kind, c.update}), c.hours) << static_cast<int>(c.kind);
    }
    const engine::DateTime now = engine::DateTime::UtcNow();
    service->ProcessObject({"street/crate", ObjectType::Crate, ObjectUpdateType::Rare});
    // The remote 3 hours also reach the saved instant, not just the RestoreHours result.
    EXPECT_EQ(InstantOf("street/crate"), now.AddHours(3));
}

// With no usable hours the instant equals the current time, and since the comparison includes
// equality, the very next check succeeds without moving the clock.
TEST_F(RestoreTest, UndecodableRemoteValuesGiveZeroHoursSoTheObjectComesBackAtTheNextCheck) {
    remote->values["objectsRestoringData"] = "not json";
    remote->values["customObjectsRestoreSet"] = "{";
    Restart();
    service->ProcessObject({"a", ObjectType::Crate, ObjectUpdateType::Rare});
    EXPECT_TRUE(service->ItemProcessing("a"));
    EXPECT_TRUE(service->TryRestoreObject("a"));
    EXPECT_FALSE(service->ItemProcessing("a"));
}

TEST_F(RestoreTest, RegisteringTwiceKeepsTheFirstInstantAndEmptyIdsAreNeverRegistered) {
    const engine::DateTime first = engine::DateTime::UtcNow().AddHours(1);
    service->ProcessObject("a", 1);
    // Half an hour on, a second registration would give a different instant, so an overwrite by
    // one of the next three calls would show.
    clock->Advance(engine::TimeSpan::FromMinutes(30));
    service->ProcessObject("a", 5);
    service->ProcessObject({"a", ObjectType::Crate, ObjectUpdateType::Rare});
    service->ProcessObject("a");
    EXPECT_EQ(InstantOf("a"), first);

    service->ProcessObject("");
    service->ProcessObject("", 1);
    EXPECT_FALSE(service->ItemProcessing(""));

    service->ForceUpdateObjectProcessing({"a", ObjectType::Crate, ObjectUpdateType::Often});
    EXPECT_EQ(InstantOf("a"), engine::DateTime::UtcNow().AddHours(0.5));
}

TEST_F(RestoreTest, AnObjectRegisteredForGoodSurvivesARestartUntilItIsRemoved) {
    service->ProcessObject("inventory/key");
    // Ten years pass and the entry is still not due, as it holds the maximum instant.
    clock->Advance(engine::TimeSpan::FromDays(3650));
    Restart();
    EXPECT_TRUE(service->ItemProcessing("inventory/key"));
    EXPECT_FALSE(service->TryRestoreObject("inventory/key"));
    service->ForceRestoreObject("inventory/key");
    EXPECT_FALSE(service->ItemProcessing("inventory/key"));
}

// The clock moves 2 hours: "soon" (1) is past, "rare" (2) is exactly due and "late" (3) has an
// hour left. The sweep in Initialize does the removing, as no restore call comes before the first
// checks.
TEST_F(RestoreTest, TheStartRemovesOnlyTheExpiredIds) {
    service->ProcessObject("soon", 1);
    service->ProcessObject("late", 3);
    service->ProcessObject("rare", 2);
    clock->Advance(engine::TimeSpan::FromHours(2));
    Restart();
    EXPECT_FALSE(service->ItemProcessing("soon"));
    EXPECT_FALSE(service->ItemProcessing("rare")) << "at its instant it may come back";
    EXPECT_TRUE(service->ItemProcessing("late"));
    EXPECT_FALSE(service->TryRestoreObject("late"));
}

}  // namespace
}  // namespace game::ObjectsRestore
