/*
 * Runs the three analytics modules against simulated vendor SDKs and a test server, and checks
 * what each side was given. A test calls Start to build one run of the app, lets the environment's
 * time pass with RunUntil, then reads the results from the SDKs' journal files, the server's
 * requests, the log or the preferences. Preferences and journals outlast a Start, so a second
 * Start in one test acts as the next launch with the earlier data in place. The parameter
 * conversion test at the end needs none of this.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "packages/analytics/Analytics.h"
#include "packages/analytics/AppsFlyerModule/AppsFlyerAnalyticsModule.h"
#include "packages/analytics/AppsFlyerModule/AppsFlyerAttributionHandler.h"
#include "packages/analytics/FirebaseModule/FirebaseAnalyticsModule.h"
#include "packages/analytics/TallixModule/TallixAnalyticsModule.h"
#include "packages/analytics/Utils/Storage.h"
#include "packages/services-sdk/Core/Orbex.h"
#include "packages/services-sdk/Core/UserProperties/UserProps.h"
#include "packages/services-sdk/SdkTestEnvironment_test.h"
#include "vendors/analytics/AppAnalyticsSdk.h"
#include "vendors/attribution/AttributionSdk.h"

namespace game::Analytics {
namespace {

using engine::JsonValue;
using Json = nlohmann::ordered_json;
using vendors::attribution::CallbackOutcome;

constexpr float FRAME = 0.1f;

// Lines of a simulated SDK's journal with the given call.
std::vector<Json> Journal(const std::string& path, const std::string& call) {
    std::vector<Json> lines;
    // A file that cannot be opened gives an empty list, because the first getline fails; a line
    // that is not JSON makes parse throw.
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        Json entry = Json::parse(line);
        // An entry without "call" reads as null here, which equals no text, so it is skipped.
        if (entry["call"] == call) {
            lines.push_back(std::move(entry));
        }
    }
    return lines;
}

// Needs a text "name" in every line, so it is used on journal calls that carry one, such as
// "log_event" and "send_event".
std::vector<std::string> Names(const std::vector<Json>& lines) {
    std::vector<std::string> names;
    for (const Json& line : lines) {
        names.push_back(line["name"].get<std::string>());
    }
    return names;
}

// One run of the game's analytics start: the three modules in the app's order, the facade, then the
// attribution with the app's 8 seconds.
class AnalyticsModulesTest : public ::testing::Test {
protected:
    AnalyticsModulesTest() { Utils::Storage::Use(&_env.Prefs()); }
    ~AnalyticsModulesTest() override {
        // The facade is reset while the store is still set, and the store is cleared before _env,
        // which owns the preferences, is destroyed with the other members.
        Analytics::Reset();
        Utils::Storage::Use(nullptr);
    }

    void Start(vendors::attribution::AttributionSimulationSettings attribution = {}) {
        Analytics::Reset();
        // The old SDK objects go first: a plain assignment would build the new one while the old
        // one still existed, both on the same data folder.
        _firebaseSdk.reset();
        _attributionSdk.reset();
        _attributionSdk =
            std::make_unique<vendors::attribution::AttributionSdk>(attribution, _env.DataFolder().string());
        _firebaseSdk = std::make_unique<vendors::analytics::AppAnalyticsSdk>(
            vendors::analytics::AnalyticsSimulationSettings{}, _env.DataFolder().string());
        _firebaseSdk->CreateDefaultApp();
        _env.StartOrbex();
        // A fatal assertion returns from the function it stands in, which is why this helper
        // returns void.
        ASSERT_TRUE(_env.InitializeOrbex());

        _tallix = std::make_shared<TallixModule::TallixAnalyticsModule>();
        _attribution = std::make_shared<AppsFlyerModule::AppsFlyerAnalyticsModule>();
        _firebase = std::make_shared<FirebaseModule::FirebaseAnalyticsModule>();
        TallixModule::TallixAnalyticsModule::Initialize(_tallix);
        AppsFlyerModule::AppsFlyerAnalyticsModule::PermittedEvents permitted;
        // Lists the actions let through for the category: "purchase" with "success" reaches the
        // attribution SDK, "purchase" with "restore" does not.
        permitted["purchase"] = std::set<std::string>{"success", "subscription_success", "in_app_success"};
        AppsFlyerModule::AppsFlyerAnalyticsModule::Initialize(_attribution, "app.id", "dev-key-0123456789",
                                                              permitted, 30, false);
        FirebaseModule::FirebaseAnalyticsModule::Initialize(_firebase);
        // Comes after the modules' own Initialize calls because it sends the session events, which
        // a module added later would miss.
        Analytics::Initialize();
        // Only starts the wait; the tests finish it by letting time pass in WaitForAttribution.
        _fill = _attribution->FillAttribution(8);
        _filled = _env.Now();
    }

    bool WaitForAttribution() {
        const double started = _env.Now();
        const bool done = _env.RunUntil([&] { return _fill.IsCompleted(); }, FRAME);
        _filled = _env.Now() - started;
        // True only if the task ended before RunUntil gave up and did not end in an error.
        return done && _fill.IsCompletedSuccessfully();
    }

    // The user properties the app-analytics SDK was given, "name=value".
    std::vector<std::string> FirebaseProperties(const std::string& prefix) {
        std::vector<std::string> properties;
        for (const Json& line : Journal(_firebaseSdk->EventsFilePath(), "set_user_property")) {
            const std::string name = line["name"].get<std::string>();
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            if (name.rfind(prefix, 0) == 0) {
                properties.push_back(name + "=" + line["value"].get<std::string>());
            }
        }
        return properties;
    }

    // Members are destroyed in reverse order, so the modules and SDKs go before _env, and the log
    // capture outlives them all.
    engine::LogCapture _log;
    OrbexSdk::testing::SdkTestEnvironment _env;
    std::unique_ptr<vendors::attribution::AttributionSdk> _attributionSdk;
    std::unique_ptr<vendors::analytics::AppAnalyticsSdk> _firebaseSdk;
    std::shared_ptr<TallixModule::TallixAnalyticsModule> _tallix;
    std::shared_ptr<AppsFlyerModule::AppsFlyerAnalyticsModule> _attribution;
    std::shared_ptr<FirebaseModule::FirebaseAnalyticsModule> _firebase;
    engine::Task<void> _fill;
    // Holds the time at which Start ended until WaitForAttribution replaces it with the length of
    // the wait in seconds.
    double _filled = 0;
};

// Sends three events and follows them to three destinations: the attribution SDK gets the one
// permitted event, while the other two also get the events that opened the session.
TEST_F(AnalyticsModulesTest, EventsReachTheTrackerTheAppAnalyticsAndOnlyPermittedOnesTheAttribution) {
    vendors::attribution::AttributionSimulationSettings attribution;
    attribution.ConversionDelaySeconds = 0.5f;
    Start(attribution);
    ASSERT_TRUE(WaitForAttribution());
    EventParameters purchase;
    purchase.insert_or_assign("product_id", "gems_100");
    purchase.insert_or_assign("price", 0.99);
    Analytics::TrackEvent("purchase", "success", purchase);
    Analytics::TrackEvent("app", "foreground");
    Analytics::TrackEvent("purchase", "restore");

    const auto sent = Journal(_attributionSdk->EventsFilePath(), "send_event");
    ASSERT_EQ(Names(sent), (std::vector<std::string>{"purchase_success"}));
    // The price goes in as the number 0.99 and arrives as text. The last two members were added by
    // TrackEvent.
    EXPECT_EQ(
        sent[0]["values"],
        (Json{
            {"product_id", "gems_100"}, {"price", "0.99"}, {"session_number", "1"}, {"retention_day", "0"}}))
        << "every value as text";
    // Names are the category and action joined by an underscore, so "app" and "foreground" give
    // "app_foreground".
    EXPECT_EQ(Names(Journal(_firebaseSdk->EventsFilePath(), "log_event")),
              (std::vector<std::string>{"session_first", "session_started", "purchase_success",
                                        "app_foreground", "purchase_restore"}));

    // The collector's request comes some time after the events are tracked, so the test lets time
    // pass until one is there.
    ASSERT_TRUE(_env.RunUntil([&] { return !_env.Server().Requests("/collector/event").empty(); }, FRAME));
    std::vector<std::string> collected;
    for (const auto& request : _env.Server().Requests("/collector/event")) {
        // The body is kept in a variable because the inner loop refers into it.
        const Json body = request.Json();
        for (const auto& event : body["events"]) {
            collected.push_back(event["event_name"].get<std::string>());
        }
    }
    EXPECT_EQ(collected, (std::vector<std::string>{"session_first", "session_started", "purchase_success",
                                                   "app_foreground", "purchase_restore"}));
    // Counted by joined event name; this event was tracked once in the run.
    EXPECT_EQ(OrbexSdk::Core::Orbex::UserProps().EventCounters()->at("purchase_success"), 1);
}

TEST_F(AnalyticsModulesTest, TheAttributionBecomesFourUserPropertiesOnceItArrives) {
    vendors::attribution::AttributionSimulationSettings attribution;
    attribution.ConversionDelaySeconds = 1.0f;
    Start(attribution);
    ASSERT_TRUE(WaitForAttribution());
    // The answer takes 1 second and the limit is 8, so a wait under 2 seconds cannot have ended by
    // the timeout.
    EXPECT_LT(_filled, 2.0) << "the wait ends with the answer";
    EXPECT_EQ(FirebaseProperties("af_"),
              (std::vector<std::string>{"af_status=Non-organic", "af_media_source=simulated_network",
                                        "af_campaign=simulated_campaign", "af_campaign_id=1001"}));
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Info, "ATTRIBUTION: {\"af_status\":\"Non-organic\""));
    EXPECT_EQ(OrbexSdk::Core::Orbex::UserProps().UserProperties()->at("af_campaign"),
              JsonValue("simulated_campaign"))
        << "the event tracker's module takes user properties too";
    // A successful answer is stored as well, and the next test relies on such a stored answer
    // after a failure.
    EXPECT_TRUE(_env.Prefs().HasKey("AF_ATTRIBUTION_CACHE"));
}

// Two launches on the same preferences. In the first the answer takes 10 seconds, so the 8-second
// wait ends without it, but it is still cached when it comes. In the second the SDK fails after
// 0.2 seconds and the cached answer is used.
TEST_F(AnalyticsModulesTest, ALateAttributionIsCachedForTheNextRunsFailure) {
    vendors::attribution::AttributionSimulationSettings late;
    late.ConversionDelaySeconds = 10.0f;
    Start(late);
    ASSERT_TRUE(WaitForAttribution());
    EXPECT_GE(_filled, 8.0);
    EXPECT_LE(_filled, 8.5) << "a little more than 8 seconds at most";
    // After a timeout only the status is sent, with no source or campaign.
    EXPECT_EQ(FirebaseProperties("af_"), (std::vector<std::string>{"af_status=NotFetchedByTimeout"}));
    // Time goes on past the timeout, because the answer is due about 2 seconds after it.
    ASSERT_TRUE(_env.RunUntil([&] { return _env.Prefs().HasKey("AF_ATTRIBUTION_CACHE"); }, FRAME));

    vendors::attribution::AttributionSimulationSettings failing;
    failing.Conversion = CallbackOutcome::Fail;
    failing.ConversionDelaySeconds = 0.2f;
    Start(failing);
    ASSERT_TRUE(WaitForAttribution());
    EXPECT_TRUE(
        _log.Contains(engine::LogLevel::Warning, "Attribution not fetched: Attribution service unreachable"));
    const auto properties = FirebaseProperties("af_");
    // The journal still holds the first run: one property from its timeout at index 0, then the
    // four of the second run at indexes 1 to 4.
    ASSERT_EQ(properties.size(), 5u);
    EXPECT_EQ(properties[1], "af_status=Non-organic") << "from the cache of the first run";
    EXPECT_EQ(properties[4], "af_campaign_id=1001");
}

TEST_F(AnalyticsModulesTest, AStoredCustomCampaignWinsAtOnce) {
    AppsFlyerModule::AppsFlyerCampaignData custom;
    custom.UseCustom = true;
    custom.AfStatus = "Non-organic";
    custom.MediaSource = "debug_network";
    custom.Campaign = "debug_campaign";
    custom.CampaignId = "42";
    // A temporary module is enough, since the campaign is written to the preferences, where the
    // module made by Start finds it.
    AppsFlyerModule::AppsFlyerAnalyticsModule().SetCustomAppsFlyerCampaign(custom);
    EXPECT_EQ(Json::parse(_env.Prefs().GetString("QL/AF/AppsFlyerCampaignStorage/CD")),
              (Json{{"UseCustom", true},
                    {"AfStatus", "Non-organic"},
                    {"MediaSource", "debug_network"},
                    {"Campaign", "debug_campaign"},
                    {"CampaignId", "42"}}));

    Start();
    // No time is run between Start and this check, so the task must already have finished inside
    // Start.
    EXPECT_TRUE(_fill.IsCompletedSuccessfully()) << "no wait for the attribution SDK";
    EXPECT_EQ(FirebaseProperties("af_"),
              (std::vector<std::string>{"af_status=Non-organic", "af_media_source=debug_network",
                                        "af_campaign=debug_campaign", "af_campaign_id=42"}));
}

// One call to the facade is checked in three forms: a user property named "user_id", one customer
// id in the attribution journal and one "set_user_id" call in the app-analytics journal.
TEST_F(AnalyticsModulesTest, UserIdsReachEveryModuleAsItTakesThem) {
    Start();
    Analytics::SetUserId("user-9");
    EXPECT_EQ(OrbexSdk::Core::Orbex::UserProps().UserProperties()->at("user_id"), JsonValue("user-9"));
    const auto attributionIds = Journal(_attributionSdk->EventsFilePath(), "set_customer_user_id");
    ASSERT_EQ(attributionIds.size(), 1u);
    EXPECT_EQ(attributionIds[0]["value"], "user-9");
    EXPECT_EQ(Journal(_firebaseSdk->EventsFilePath(), "set_user_id").size(), 1u);
}

TEST(FirebaseParametersTest, ValuesKeepTheirKindOrBecomeText) {
    EventParameters parameters;
    parameters.insert_or_assign("count", 7);
    parameters.insert_or_assign("ratio", 0.5f);
    parameters.insert_or_assign("price", 1.25);
    parameters.insert_or_assign("name", "gems");
    parameters.insert_or_assign("vip", true);
    parameters.insert_or_assign("none", nullptr);
    // The entries keep the table's order, so each index below matches the order of the inserts.
    const auto converted = FirebaseModule::FirebaseAnalyticsModule::ObjDicToParamsArray(parameters);
    ASSERT_EQ(converted.size(), 6u);
    // std::get throws when the variant holds another type, so each line checks the kind as well as
    // the value.
    EXPECT_EQ(std::get<std::int64_t>(converted[0].Value), 7);
    // 0.5 has an exact binary form, so widening the float to double changes nothing and exact
    // equality holds.
    EXPECT_EQ(std::get<double>(converted[1].Value), 0.5);
    EXPECT_EQ(std::get<double>(converted[2].Value), 1.25);
    EXPECT_EQ(std::get<std::string>(converted[3].Value), "gems");
    // Booleans have no kind of their own here and turn into text, and null turns into an empty
    // text.
    EXPECT_EQ(std::get<std::string>(converted[4].Value), "True");
    EXPECT_EQ(std::get<std::string>(converted[5].Value), "");
    EXPECT_EQ(converted[4].Name, "vip");
}

}  // namespace
}  // namespace game::Analytics
