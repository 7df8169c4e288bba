/*
 * Drives the simulated SDK with a hand-stepped scheduler and a temporary folder, so delays pass
 * without real waiting and files don't outlive the test. Make replaces the SDK but keeps the
 * folder, which lets a test play several launches over the same saved state. Await steps frames
 * until a task ends, and Lines reads back the appended events. Tests that care about exact timing
 * step the scheduler themselves.
 */
#include "vendors/analytics/AppAnalyticsSdk.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/async/TaskScheduler.h"
#include "engine/core/LogCapture.h"
#include "engine/json/JsonValue.h"
#include "engine/testing/TempDir.h"
#include "vendors/analytics/AnalyticsError.h"

namespace vendors::analytics {
namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() : _folder(_tmp.Path() / "data"), _scope(_scheduler) {}

    AppAnalyticsSdk& Make(AnalyticsSimulationSettings settings = {}) {
        // The old SDK must go before the new one is built. Otherwise the new one would record the
        // old as its previous instance and keep that pointer after the assignment had destroyed
        // it.
        _sdk.reset();
        _sdk = std::make_unique<AppAnalyticsSdk>(settings, _folder.string());
        return *_sdk;
    }

    template <class T>
    T Await(engine::Task<T> task) {
        // At most ten frames of 0.1 s, one simulated second, which leaves ample room for the
        // default delay of 0.1 s and still ends if a task never completes.
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i) {
            _scheduler.RunFrame(0.1f);
        }
        EXPECT_TRUE(task.IsCompleted());
        // Read at once: a coroutine left waiting here would outlive the caller's locals.
        return task.Result();
    }

    std::vector<engine::JsonValue> Lines() const {
        std::vector<engine::JsonValue> out;
        std::ifstream in(_sdk->EventsFilePath());
        for (std::string line; std::getline(in, line);) {
            // One line is one whole JSON value, so each can be parsed by itself.
            out.push_back(engine::JsonValue::Parse(line));
        }
        return out;
    }

    engine::testing::TempDir _tmp{"analytics-test"};
    std::filesystem::path _folder;
    // Member order matters: _sdk is declared last and so destroyed first, while the scheduler, its
    // scope and the folder still exist for the tasks it cancels.
    engine::TaskScheduler _scheduler;
    engine::TaskScheduler::Scope _scope;
    engine::LogCapture _log;
    std::unique_ptr<AppAnalyticsSdk> _sdk;
};

TEST_F(AnalyticsTest, TheDependencyCheckAnswersTheConfiguredStatus) {
    for (auto status : {DependencyStatus::Available, DependencyStatus::UnavailableMissing,
                        DependencyStatus::UnavailableUpdaterequired}) {
        AnalyticsSimulationSettings s;
        s.Dependencies = status;
        Make(s);
        auto task = _sdk->CheckAndFixDependenciesAsync();
        // The default delay is above zero, so the task can't be done before a frame has run.
        EXPECT_FALSE(task.IsCompleted());
        EXPECT_EQ(Await(task), status);
    }
    EXPECT_EQ(ToString(DependencyStatus::Available), "Available");
    EXPECT_EQ(ToString(DependencyStatus::UnavailableMissing), "UnavailableMissing");
}

TEST_F(AnalyticsTest, TheAppInstanceIdIsStableAndCanFail) {
    Make();
    EXPECT_THROW(Await(_sdk->GetAppInstanceIdAsync()), AnalyticsError) << "no default app yet";
    _sdk->CreateDefaultApp();
    const std::string id = Await(_sdk->GetAppInstanceIdAsync());
    EXPECT_EQ(id.size(), 32u);

    // A second SDK on the same folder must read the saved id, not make another.
    Make();
    _sdk->CreateDefaultApp();
    EXPECT_EQ(Await(_sdk->GetAppInstanceIdAsync()), id);

    AnalyticsSimulationSettings failing;
    failing.AppInstanceIdFails = true;
    failing.AppInstanceIdError = "no id today";
    Make(failing);
    _sdk->CreateDefaultApp();
    // Caught by hand because the message is checked as well as the type.
    try {
        Await(_sdk->GetAppInstanceIdAsync());
        ADD_FAILURE() << "expected a failure";
    } catch (const AnalyticsError& e) {
        EXPECT_STREQ(e.what(), "no id today");
    }
}

TEST_F(AnalyticsTest, TheInstanceIdIsFetchedFromTheDefaultAppsMaking) {
    Make();  // answers after 0.1 s
    _sdk->CreateDefaultApp();
    auto early = _sdk->GetAppInstanceIdAsync();
    // The first 0.06 s falls short of the 0.1 s delay; the second brings the total to 0.12 s and
    // passes it.
    _scheduler.RunFrame(0.06f);
    EXPECT_FALSE(early.IsCompleted()) << "the fetch takes the answer delay";
    _scheduler.RunFrame(0.06f);
    ASSERT_TRUE(early.IsCompleted());
    auto late = _sdk->GetAppInstanceIdAsync();
    ASSERT_TRUE(late.IsCompleted()) << "asked after the fetch ended: no second delay";
    EXPECT_EQ(late.Result(), early.Result());

    AnalyticsSimulationSettings failing;
    failing.AppInstanceIdFails = true;
    Make(failing);
    _sdk->CreateDefaultApp();
    // This frame outlasts the fetch, so the configured failure is ready as soon as it is asked
    // for.
    _scheduler.RunFrame(0.2f);
    auto failed = _sdk->GetAppInstanceIdAsync();
    ASSERT_TRUE(failed.IsCompleted());
    EXPECT_THROW(failed.Result(), AnalyticsError);
}

TEST_F(AnalyticsTest, ANoDelaySdkAnswersWithinTheCall) {
    AnalyticsSimulationSettings instant;
    // No frame is run in this test, so anything that waited would show up as incomplete.
    instant.AnswerDelaySeconds = 0;
    Make(instant);
    auto dependencies = _sdk->CheckAndFixDependenciesAsync();
    ASSERT_TRUE(dependencies.IsCompleted());
    EXPECT_EQ(dependencies.Result(), DependencyStatus::Available);
    _sdk->CreateDefaultApp();
    auto id = _sdk->GetAppInstanceIdAsync();
    ASSERT_TRUE(id.IsCompleted());
    EXPECT_EQ(id.Result().size(), 32u);
}

TEST_F(AnalyticsTest, DestroyingTheSdkCancelsWhatWaits) {
    Make();
    auto task = _sdk->CheckAndFixDependenciesAsync();
    // Destruction alone has to finish the task; no frame is run afterwards.
    _sdk.reset();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsCanceled());
}

TEST_F(AnalyticsTest, UserDataAndTypedEventsAreAppended) {
    Make();
    _sdk->LogEvent("dropped_before_app");
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Warning, "before the default app"));
    _sdk->CreateDefaultApp();
    _sdk->SetUserId("user-1");
    _sdk->SetUserProperty("cohort_day", "12");
    // The explicit types select the string, integer and double forms, which are checked separately
    // below.
    _sdk->LogEvent("tutorial_step1_completed",
                   {{"session_number", std::string("3")}, {"count", std::int64_t{7}}, {"value", 0.5}});
    const auto lines = Lines();
    // Four lines: the app's creation, the user id, the property and the second event. The event
    // logged before the app left none.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].Find("call")->AsString(), "create_default_app");
    EXPECT_EQ(lines[1].Find("value")->AsString(), "user-1");
    EXPECT_EQ(lines[2].Find("name")->AsString(), "cohort_day");
    EXPECT_EQ(lines[2].Find("value")->AsString(), "12");
    const auto& event = lines[3];
    EXPECT_EQ(event.Find("name")->AsString(), "tutorial_step1_completed");
    const auto* params = event.Find("parameters");
    EXPECT_TRUE(params->Find("session_number")->IsString());
    EXPECT_TRUE(params->Find("count")->IsInt());
    EXPECT_EQ(params->Find("count")->AsInt(), 7);
    EXPECT_TRUE(params->Find("value")->IsFloat());
    EXPECT_DOUBLE_EQ(params->Find("value")->AsNumber(), 0.5);
}

}  // namespace
}  // namespace vendors::analytics
