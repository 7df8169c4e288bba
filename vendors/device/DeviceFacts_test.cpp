/*
 * Tests the simulated device against a temporary data folder: configured values, ids that survive
 * a restart, failing or limited advertising ids, and destruction during a request. The fixture
 * supplies a scheduler that the tests advance by hand, so a request stays pending until a frame is
 * run or its facts are destroyed.
 */
#include "vendors/device/DeviceFacts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "engine/async/TaskScheduler.h"
#include "engine/core/Application.h"
#include "engine/core/OperationCanceled.h"
#include "engine/testing/TempDir.h"
#include "vendors/device/DeviceError.h"

namespace vendors::device {
namespace {

class DeviceTest : public ::testing::Test {
protected:
    DeviceTest() : _folder(_tmp.Path() / "data"), _scope(_scheduler) {}

    // The advertising id, or the error's message.
    std::string AdvertisingId(DeviceFacts& facts) {
        // The request waits for the next frame, so a single RunFrame is enough to complete it;
        // "(pending)" shows up in the comparison if it does not.
        auto task = facts.GetAdvertisingIdAsync();
        _scheduler.RunFrame(0.1f);
        if (!task.IsCompleted()) {
            return "(pending)";
        }
        try {
            return task.Result();
        } catch (const DeviceError& e) {
            return std::string("error: ") + e.what();
        }
    }

    // The order of these members matters: the folder path is taken from _tmp, and the scope refers
    // to the scheduler, so each has to come after what it uses.
    engine::testing::TempDir _tmp{"device-test"};
    std::filesystem::path _folder;
    engine::TaskScheduler _scheduler;
    engine::TaskScheduler::Scope _scope;
};

TEST_F(DeviceTest, ReportsTheConfiguredDevice) {
    engine::Application::SetVersion("1.2.3");
    engine::Application::SetIdentifier("com.catgame.app");
    DeviceSimulationSettings s;
    s.Manufacturer = "Acme";
    s.Model = "Cat 9";
    s.OsRelease = "14";
    s.LanguageCode = "DE";
    s.CountryCode = "AT";
    // Filled by position in the order the struct declares, with height before width: 2400 high and
    // 1080 wide.
    s.Display = {3.0f, 480, 2400, 1080, 3.0f, 480, 480};
    DeviceFacts facts(s, _folder.string());
    EXPECT_EQ(DeviceFacts::Current(), &facts);
    EXPECT_EQ(facts.Manufacturer(), "Acme");
    EXPECT_EQ(facts.Model(), "Cat 9");
    EXPECT_EQ(facts.OsRelease(), "14");
    EXPECT_EQ(facts.LanguageCode(), "de");
    EXPECT_EQ(facts.CountryCode(), "AT");
    EXPECT_EQ(facts.AppVersion(), "1.2.3");
    EXPECT_EQ(facts.ApplicationId(), "com.catgame.app");

    // Headless: the fixed metrics, read once.
    const DisplayMetrics& m = facts.GetDisplayMetrics();
    EXPECT_EQ(m.widthPixels, 1080);
    EXPECT_EQ(m.heightPixels, 2400);
    EXPECT_EQ(m.densityDpi, 480);
    EXPECT_FLOAT_EQ(m.scaledDensity, 3.0f);
    // Changes the settings after the first read; the width must still be 1080, which proves that
    // the metrics are cached.
    facts.Settings().Display.widthPixels = 1;
    EXPECT_EQ(facts.GetDisplayMetrics().widthPixels, 1080);
}

TEST_F(DeviceTest, IdsAreKeptAcrossRuns) {
    std::string deviceId;
    std::string advertisingId;
    {
        // The inner block destroys the first object before the second is made, so equal ids can
        // only have come from the file.
        DeviceFacts facts({}, _folder.string());
        deviceId = facts.DeviceUniqueIdentifier();
        advertisingId = AdvertisingId(facts);
    }
    EXPECT_EQ(deviceId.size(), 32u);
    EXPECT_EQ(advertisingId.size(), 36u);
    DeviceFacts again({}, _folder.string());
    EXPECT_EQ(again.DeviceUniqueIdentifier(), deviceId);
    EXPECT_EQ(AdvertisingId(again), advertisingId);
}

TEST_F(DeviceTest, TheAdvertisingIdCanFailOrBeLimited) {
    DeviceSimulationSettings s;
    s.AdvertisingIdFails = true;
    s.AdvertisingIdError = "no services";
    DeviceFacts facts(s, _folder.string());
    EXPECT_EQ(AdvertisingId(facts), "error: no services");
    // Settings can be changed on a live object, and the next request follows them without new
    // facts being made.
    facts.Settings().AdvertisingIdFails = false;
    facts.Settings().LimitAdTracking = true;
    EXPECT_EQ(AdvertisingId(facts), "00000000-0000-0000-0000-000000000000");
}

// A request under way when the facts go is cancelled, and whoever it resumes finds the facts made before as
// the current ones, not the ones being destroyed.
TEST_F(DeviceTest, DestroyingCancelsTheRequestsUnderWayOnceNoLongerCurrent) {
    DeviceFacts outer({}, _folder.string());
    // Built in place because DeviceFacts cannot be copied; the optional lets the test destroy it
    // at a chosen moment.
    std::optional<DeviceFacts> inner(std::in_place, DeviceSimulationSettings{}, _folder.string());
    ASSERT_EQ(DeviceFacts::Current(), &*inner);
    DeviceFacts* currentOnResume = nullptr;
    bool canceled = false;
    // The captures belong to the lambda object rather than the coroutine, so the lambda has to
    // stay alive until the task has finished.
    auto request = [&](DeviceFacts& facts) -> engine::Task<void> {
        try {
            co_await facts.GetAdvertisingIdAsync();
        } catch (const engine::OperationCanceled&) {
            canceled = true;
        }
        currentOnResume = DeviceFacts::Current();
    };
    engine::Task<void> task = request(*inner);
    // No frame has been run, so the request is still waiting and only the destructor can end it.
    // The awaiting code resumes inside this call, which is why the results can be checked straight
    // after.
    inner.reset();
    EXPECT_TRUE(canceled);
    EXPECT_EQ(currentOnResume, &outer);
    // The cancellation was caught inside the coroutine, so the task itself ends normally.
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

}  // namespace
}  // namespace vendors::device
