/*
 * Runs the facade against a test environment with its own preferences, data folder and local
 * server, stepping frames until the tasks complete. The fixture's tests start with a runtime in
 * place, while the last two set up their own conditions: no device facts, and no runtime at all.
 * Together they pin down what each state of Initialize allows and what a caller sees when a step
 * fails.
 */
#include "packages/services-sdk/Core/Orbex.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/core/LogCapture.h"
#include "packages/services-sdk/Core/DeviceProperties/DeviceProps.h"
#include "packages/services-sdk/Core/UserProperties/UserProps.h"
#include "packages/services-sdk/SdkTestEnvironment_test.h"

namespace game::OrbexSdk::Core {
namespace {

namespace fs = std::filesystem;
using testing::TOKEN;

class OrbexTest : public ::testing::Test {
protected:
    OrbexTest() { _env.StartOrbex(); }

    // Result rethrows the task's error, so a failed task fails the test. A timeout leaves only
    // this helper, not the calling test.
    void Await(engine::Task<> task) {
        ASSERT_TRUE(_env.RunUntil([&] { return task.IsCompleted(); }));
        task.Result();
    }

    // Declared before _env, so it already captures while the environment is built and still does
    // while it is torn down.
    engine::LogCapture _log;
    testing::SdkTestEnvironment _env;
};

TEST_F(OrbexTest, BeforeInitializeNothingIsKnownButTheAttributionId) {
    Orbex::SetAppsFlyerIdGetter([] { return std::string("af-early"); });
    EXPECT_FALSE(Orbex::IsInitialized());
    EXPECT_EQ(Orbex::Token(), std::nullopt);
    EXPECT_FALSE(Orbex::UserProps().IsInitialized());
    const engine::JsonValue table = Orbex::DeviceProps().GetPropsDictionary();
    // Every name is in the table from the start; unknown values are null rather than left out.
    ASSERT_EQ(table.Size(), 13u);
    for (const auto& [name, value] : table.AsObject()) {
        SCOPED_TRACE(name);
        if (name == "afid") {
            EXPECT_EQ(value.AsString(), "af-early");
        } else {
            EXPECT_TRUE(value.IsNull());
        }
    }
}

TEST_F(OrbexTest, InitializeKeepsTheTokenAndCollectsTheProperties) {
    Await(Orbex::Initialize(TOKEN, false));
    EXPECT_TRUE(Orbex::IsInitialized());
    EXPECT_EQ(Orbex::Token(), TOKEN);
    EXPECT_TRUE(Orbex::UserProps().IsInitialized());
    EXPECT_EQ(Orbex::DeviceProps().GetCountry(), "DE");
    const auto idfm = Orbex::DeviceProps().GetIDFM();

    // A different token and strict flag, so that a second run would show in the checks below.
    Await(Orbex::Initialize("another-token", true));
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Warning, "SDK already initialized"));
    EXPECT_EQ(Orbex::Token(), TOKEN);
    EXPECT_EQ(Orbex::DeviceProps().GetIDFM(), idfm);
    // An id reread from its file would be equal as well, so the request count is what proves that
    // nothing ran twice.
    EXPECT_EQ(_env.Server().Requests("/geo").size(), 1u) << "nothing is collected again";
}

TEST_F(OrbexTest, ASecondCallWhileTheFirstRunsCompletesAtOnce) {
    tools::FaultRule slow;
    slow.Mode = tools::FaultMode::Delay;
    // Long enough to hold the first call in its geo lookup while the second one is made.
    slow.DelayMs = 300;
    _env.Server().SetFault("/geo", slow);

    engine::Task<> first = Orbex::Initialize(TOKEN, false);
    _env.RunFrames(2);
    ASSERT_FALSE(first.IsCompleted());
    engine::Task<> second = Orbex::Initialize("another-token", false);
    // Checked without running a frame: the refused call must not wait for the first.
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Warning, "Initialization already in progress"));
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_FALSE(Orbex::IsInitialized());

    Await(first);
    EXPECT_TRUE(Orbex::IsInitialized());
    EXPECT_EQ(Orbex::Token(), TOKEN);
}

TEST_F(OrbexTest, CorruptStoredDataFallsBackToDefaultsAndTheSdkStarts) {
    // JSON cut off after the colon, so it can't be parsed.
    _env.Prefs().SetString("@ORBEX_SDK/USER_PROPERTIES", "{\"af_status\":");
    _env.Prefs().SetString("@ORBEX_SDK/EVENT_COUNTERS", "not json");
    // A directory stands where the id's file should be, so the id has to be made anew and lives in
    // memory.
    fs::create_directories(_env.DataFolder() / "@ORBEX_SDK" / "DP_IDS" / "IDFM");  // unreadable
    tools::FaultRule down;
    down.Status = 503;
    _env.Server().SetFault("/geo", down);

    Await(Orbex::Initialize(TOKEN, false));
    EXPECT_TRUE(Orbex::IsInitialized());
    EXPECT_TRUE(Orbex::UserProps().UserProperties()->empty());
    EXPECT_TRUE(Orbex::UserProps().EventCounters()->empty());
    // An absent id would give length 0; 36 is the length of the text FormatGuid makes.
    EXPECT_EQ(Orbex::DeviceProps().GetIDFM().value_or("").size(), 36u);
    // The failed geo lookup is logged at information level and does not count towards these.
    EXPECT_GE(_log.Count(engine::LogLevel::Error), 3u);

    // The token must not reach the log at any level, error texts included.
    for (const auto& entry : _log.Entries()) {
        EXPECT_EQ(entry.message.find(TOKEN), std::string::npos) << entry.message;
    }
}

TEST(OrbexFailingStepTest, AFailingStepLeavesTheSdkInProgressForGood) {
    engine::LogCapture log;
    testing::SdkTestEnvironment env({}, /*withDeviceFacts=*/false);  // the platform calls fail
    env.StartOrbex();
    // The missing facts raise std::runtime_error inside the awaited device step, so the lines that
    // would reset the flags are never reached.
    engine::Task<> first = Orbex::Initialize(TOKEN, false);
    ASSERT_TRUE(env.RunUntil([&] { return first.IsCompleted(); }));
    EXPECT_THROW(first.Result(), std::runtime_error);
    EXPECT_FALSE(Orbex::IsInitialized());

    engine::Task<> again = Orbex::Initialize(TOKEN, false);
    // A refused call succeeds rather than faults, so callers must ask IsInitialized to learn
    // whether the SDK is usable.
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Initialization already in progress"));
    EXPECT_FALSE(Orbex::IsInitialized());
}

TEST(OrbexWithoutRuntimeTest, IsNotInitializedAndRefusesToStart) {
    EXPECT_FALSE(Orbex::IsInitialized());
    engine::Task<> task = Orbex::Initialize(TOKEN, false);
    // Initialize is a coroutine, so its error is kept in the task and appears at Result; Token is
    // a plain function and throws directly.
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::logic_error);
    EXPECT_THROW(Orbex::Token(), std::logic_error);
}

}  // namespace
}  // namespace game::OrbexSdk::Core
