/*
 * Checks the log line format on its own, then runs the whole start against a simulated attribution
 * SDK and a recording tracker. Time moves by hand-driven frames, which lets a test act while the
 * start is still waiting. What the service did is read back from three places: the captured log,
 * the recorder and the static campaign storage.
 */
#include "game/Core/Services/Analytics/AnalyticsService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "game/Utils/Testing/TempDir.h"
#include "packages/analytics/Analytics.h"
#include "packages/analytics/AppsFlyerModule/AppsFlyerCampaignStorage.h"
#include "packages/analytics/ValueText.h"
#include "vendors/attribution/AttributionSdk.h"

namespace game::Core::Services::Analytics {
namespace {

// Flattens an event into one line, such as "app/foreground session_number=1 retention_day=0".
// Options are dropped, so they cannot be checked through it.
class Recorder final : public game::Analytics::Modules::IEventsTracker {
public:
    void TrackEvent(const std::string& category, const std::string& action, const EventParameters& parameters,
                    const std::optional<EventParameters>&) override {
        std::string line = category + "/" + action;
        for (const auto& [key, value] : parameters) {
            line += " " + key + "=" + game::Analytics::ValueText(value);
        }
        events.push_back(line);
    }
    std::vector<std::string> events;
};

TEST(AnalyticsServiceLogTest, LogLineForms) {
    EXPECT_EQ(AnalyticsService::FormatEventLog("app", "foreground", std::nullopt, std::nullopt),
              "<color=orange>Analytic Service:</color> <b>Category:</b> app\n<b>Action:</b> foreground\n");
    EventParameters one;
    one["level"] = engine::JsonValue(3);
    EXPECT_EQ(AnalyticsService::FormatEventLog("tutorial", "step", one, std::nullopt),
              "<color=orange>Analytic Service:</color> <b>Category:</b> tutorial\n<b>Action:</b> step\n"
              "<b>Params:</b>\nlevel 3\n");
    // Covers the value forms: true is printed as "True", and a null value leaves the key with a
    // trailing space. The empty parameter map still gets its title.
    EventParameters options;
    options["flag"] = engine::JsonValue(true);
    options["none"] = engine::JsonValue();
    EXPECT_EQ(AnalyticsService::FormatEventLog("a", "b", EventParameters{}, options),
              "<color=orange>Analytic Service:</color> <b>Category:</b> a\n<b>Action:</b> b\n"
              "<b>Params:</b>\n<b>Options:</b>\nflag True\nnone \n");
}

class AnalyticsServiceTest : public ::testing::Test {
protected:
    AnalyticsServiceTest() {
        vendors::attribution::AttributionSimulationSettings settings;
        // About three frames of 1/60 s: long enough for the start to be pending after the call,
        // short enough to end within the ten frames the tests allow.
        settings.ConversionDelaySeconds = 0.05f;
        _attribution = std::make_unique<vendors::attribution::AttributionSdk>(settings, _dir.Path().string());
        game::Analytics::Analytics::RegisterAnalyticsModule(_recorder);
    }
    // The facade is static, so without the reset this test's recorder would stay registered for
    // the next one.
    ~AnalyticsServiceTest() override { game::Analytics::Analytics::Reset(); }

    // Members are destroyed in reverse order: the service goes first, then the SDK, and the
    // directory both were given goes after them.
    engine::Runtime _runtime;
    Utils::Testing::TempDir _dir;
    std::unique_ptr<vendors::attribution::AttributionSdk> _attribution;
    std::shared_ptr<Recorder> _recorder = std::make_shared<Recorder>();
    AnalyticsService _service = engine::ConstructWith<AnalyticsService>(
        std::make_shared<Configs::AnalyticsConfig>(), std::make_shared<engine::Preferences>(_dir.Path()));
};

TEST_F(AnalyticsServiceTest, EventsBeforeTheStartAreHeldThenSentInOrderBeforeLaterOnes) {
    engine::LogCapture log;
    _service.TrackEvent("app", "foreground");
    _service.TrackEvent("app", "background");
    // Sending writes a log line, so an empty log shows that both events are held.
    EXPECT_TRUE(log.Entries().empty());
    auto bootstrap = _service.Bootstrap(false);
    // The start has to be pending here, or the "late" event would be sent directly and not test
    // the queue.
    EXPECT_FALSE(bootstrap.IsCompleted());
    _service.TrackEvent("app", "late");
    for (int i = 0; i < 10 && !bootstrap.IsCompleted(); ++i) {
        _runtime.Frame(1.0f / 60);
    }
    ASSERT_TRUE(bootstrap.IsCompletedSuccessfully());
    _service.TrackEvent("app", "after");

    std::vector<std::string> logged;
    for (const auto& entry : log.Entries()) {
        if (entry.message.find("Analytic Service:") != std::string::npos) {
            // 15 is the length of "<b>Action:</b> ". These events have no parameters, so what
            // remains is the action and its line break.
            logged.push_back(entry.message.substr(entry.message.find("<b>Action:</b> ") + 15));
        }
    }
    EXPECT_EQ(logged, (std::vector<std::string>{"foreground\n", "background\n", "late\n", "after\n"}));
    // A first session opens with ("session", "first").
    ASSERT_GE(_recorder->events.size(), 6u);
    // A reverse search limited to position 0 is a prefix test; the rest of this line is left open.
    EXPECT_EQ(_recorder->events[0].rfind("session/first ", 0), 0u) << _recorder->events[0];
    EXPECT_EQ(_recorder->events[1], "session/started session_number=1 retention_day=0");
    // The test passes no parameters: the session number and retention day are added after the
    // service has handed the event over.
    EXPECT_EQ(_recorder->events[2], "app/foreground session_number=1 retention_day=0");
    EXPECT_TRUE(log.Contains("ATTRIBUTION: {\"af_status\":\"Non-organic\""));
}

// The module does not exist when the override is set, so the data waits in the service. Reading it
// from the static storage afterwards shows that the start passed it on.
TEST_F(AnalyticsServiceTest, ACampaignOverrideSetBeforeTheStartIsKeptAndAppliedAtTheStart) {
    game::Analytics::AppsFlyerModule::AppsFlyerCampaignData data;
    data.UseCustom = true;
    data.AfStatus = "Organic";
    data.MediaSource = "debug_source";
    data.Campaign = "debug_campaign";
    data.CampaignId = "42";
    _service.SetAppsFlyerCampaign(data);
    auto bootstrap = _service.Bootstrap(false);
    for (int i = 0; i < 10 && !bootstrap.IsCompleted(); ++i) {
        _runtime.Frame(1.0f / 60);
    }
    ASSERT_TRUE(bootstrap.IsCompletedSuccessfully());
    const auto stored =
        game::Analytics::AppsFlyerModule::AppsFlyerCampaignStorage::GetAppsFlyerCampaignData();
    EXPECT_TRUE(stored.UseCustom);
    EXPECT_EQ(stored.MediaSource, "debug_source");
    EXPECT_EQ(stored.Campaign, "debug_campaign");
    EXPECT_EQ(stored.CampaignId, "42");
}

}  // namespace
}  // namespace game::Core::Services::Analytics
