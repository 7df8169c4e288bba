/*
 * Runs the simulated attribution SDK against a temporary data folder, a recording listener and a
 * scheduler stepped by hand, so delays pass without real waiting. The fixture's Start stands for
 * one launch of the game: it replaces the SDK and the listener but keeps the folder, so state
 * saved by one launch is seen by the next. Tests then step frames and compare the recorded
 * callbacks, or the lines of the events file, with what the settings and calls asked for.
 */
#include "vendors/attribution/AttributionSdk.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/async/TaskScheduler.h"
#include "engine/core/LogCapture.h"
#include "engine/json/JsonError.h"
#include "engine/testing/TempDir.h"

namespace vendors::attribution {
namespace {

// Flattens the four callbacks into one list of texts, so a test can check kind, order and payload
// together. The success prefix "conversion " has 11 characters, hence the substr(11) in the tests;
// a failure begins with the same word, so tests for success look for "conversion {".
class Recorder : public IConversionListener {
public:
    std::vector<std::string> Calls;
    void OnConversionDataSuccess(const std::string& d) override { Calls.push_back("conversion " + d); }
    void OnConversionDataFail(const std::string& e) override { Calls.push_back("conversion failed " + e); }
    void OnAppOpenAttribution(const std::string& d) override { Calls.push_back("app open " + d); }
    void OnAppOpenAttributionFailure(const std::string& e) override {
        Calls.push_back("app open failed " + e);
    }
};

class AttributionTest : public ::testing::Test {
protected:
    // _folder is built from _tmp and _scope from _scheduler, so both depend on the order in which
    // the members are declared.
    AttributionTest() : _folder(_tmp.Path() / "data"), _scope(_scheduler) {}

    // The delay argument overwrites the one in the settings, so a ConversionDelaySeconds set by a
    // test has no effect here.
    AttributionSdk& Start(AttributionSimulationSettings settings = {}, float delay = 0.5f) {
        settings.ConversionDelaySeconds = delay;
        // The old SDK must go before the new one is built; otherwise the new one would remember it
        // as the previous instance and both would share the same files for a moment.
        _sdk.reset();
        _sdk = std::make_unique<AttributionSdk>(settings, _folder.string());
        // A fresh recorder for each launch, so Calls[0] is the first callback of that launch.
        _listener = std::make_shared<Recorder>();
        _sdk->InitSdk("dev-key-secret-123456", "com.catgame.app", _listener);
        _sdk->StartSdk();
        return *_sdk;
    }

    // One frame is 0.1 s. With the default delay of 0.5 s, 4 frames (0.4 s) are too early and 6
    // (0.6 s) are enough; the tests avoid stopping at exactly 5, where float rounding would
    // decide.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _scheduler.RunFrame(0.1f);
        }
    }

    // Parses line by line because the file is a series of JSON objects, not one document. A file
    // that cannot be opened gives an empty list.
    std::vector<engine::JsonValue> Lines() const {
        std::vector<engine::JsonValue> out;
        std::ifstream in(_sdk->EventsFilePath());
        for (std::string line; std::getline(in, line);) {
            out.push_back(engine::JsonValue::Parse(line));
        }
        return out;
    }

    engine::testing::TempDir _tmp{"attribution-test"};
    std::filesystem::path _folder;
    engine::TaskScheduler _scheduler;
    engine::TaskScheduler::Scope _scope;
    engine::LogCapture _log;
    // Declared after the scheduler and its scope, so the SDK is destroyed while both still exist.
    std::unique_ptr<AttributionSdk> _sdk;
    std::shared_ptr<Recorder> _listener;
};

TEST_F(AttributionTest, TheConversionRecordArrivesAfterTheStartAndParsesIntoATable) {
    AttributionSimulationSettings s;
    s.Record = {"Non-organic", "ads_network", "spring", "42"};
    Start(s);
    Frames(4);
    EXPECT_TRUE(_listener->Calls.empty());
    Frames(2);
    ASSERT_EQ(_listener->Calls.size(), 1u);
    const std::string text = _listener->Calls[0].substr(std::string("conversion ").size());
    const auto table = AttributionSdk::CallbackStringToTable(text);
    EXPECT_EQ(table.Find("af_status")->AsString(), "Non-organic");
    EXPECT_EQ(table.Find("media_source")->AsString(), "ads_network");
    EXPECT_EQ(table.Find("campaign")->AsString(), "spring");
    EXPECT_EQ(table.Find("campaign_id")->AsString(), "42");
    EXPECT_TRUE(table.Find("is_first_launch")->AsBool());

    // The launch count is kept in the shared folder, so this second start must no longer report a
    // first launch.
    Start(s);  // the next launch of the game
    Frames(6);
    EXPECT_FALSE(AttributionSdk::CallbackStringToTable(_listener->Calls[0].substr(11))
                     .Find("is_first_launch")
                     ->AsBool());
}

TEST_F(AttributionTest, WithoutADelayTheConversionRecordArrivesWithinTheStart) {
    Start({}, 0);
    // Checked before a frame has run: the answer must have come from inside StartSdk.
    ASSERT_EQ(_listener->Calls.size(), 1u);
    EXPECT_EQ(_listener->Calls[0].rfind("conversion {", 0), 0u) << _listener->Calls[0];
    Frames(6);
    EXPECT_EQ(_listener->Calls.size(), 1u) << "answered once";
}

TEST_F(AttributionTest, EveryCallbackOutcome) {
    struct Case {
        const char* Name;
        CallbackOutcome Conversion;
        CallbackOutcome AppOpen;
        std::vector<std::string> Prefixes;
    };
    const Case cases[] = {
        {"conversion only", CallbackOutcome::Succeed, CallbackOutcome::NeverAnswer, {"conversion {"}},
        {"conversion fails",
         CallbackOutcome::Fail,
         CallbackOutcome::NeverAnswer,
         {"conversion failed Service down"}},
        {"never answers", CallbackOutcome::NeverAnswer, CallbackOutcome::NeverAnswer, {}},
        {"with app open", CallbackOutcome::Succeed, CallbackOutcome::Succeed, {"conversion {", "app open {"}},
        {"app open fails",
         CallbackOutcome::NeverAnswer,
         CallbackOutcome::Fail,
         {"app open failed Service down"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        AttributionSimulationSettings s;
        s.Conversion = c.Conversion;
        s.AppOpen = c.AppOpen;
        s.FailureMessage = "Service down";
        Start(s);
        // 100 frames are 10 s against a delay of 0.5 s, so a missing callback means no answer and
        // not a late one.
        Frames(100);
        // Must stop the test on a mismatch, since the loop below indexes Calls by the expected
        // count.
        ASSERT_EQ(_listener->Calls.size(), c.Prefixes.size());
        for (std::size_t i = 0; i < c.Prefixes.size(); ++i) {
            EXPECT_EQ(_listener->Calls[i].rfind(c.Prefixes[i], 0), 0u) << _listener->Calls[i];
        }
    }
}

TEST_F(AttributionTest, AnOrganicRecordHasNoSource) {
    AttributionSimulationSettings s;
    s.Record = {"Organic", "", "", ""};
    Start(s);
    Frames(6);
    const auto table = AttributionSdk::CallbackStringToTable(_listener->Calls.at(0).substr(11));
    EXPECT_EQ(table.Find("af_status")->AsString(), "Organic");
    EXPECT_EQ(table.Find("media_source"), nullptr);
    // Well-formed JSON is not enough: an array is refused just like the broken text below.
    EXPECT_THROW(AttributionSdk::CallbackStringToTable("[1]"), engine::JsonError);
    EXPECT_THROW(AttributionSdk::CallbackStringToTable("{oops"), engine::JsonError);
}

TEST_F(AttributionTest, TheUserIdStaysAcrossLaunches) {
    Start();
    const std::string id = _sdk->GetAttributionUserId();
    EXPECT_GT(id.size(), 20u);
    Start();
    EXPECT_EQ(_sdk->GetAttributionUserId(), id);
}

TEST_F(AttributionTest, WhatTheSdkIsToldIsAppendedWithTheKeyMasked) {
    Start();
    _sdk->AnonymizeUser(true);
    _sdk->SetCustomerUserId("user-7");
    _sdk->SendEvent("purchase_success",
                    {{"revenue", "0.99"}, {"session_number", "3"}, {"af_currency", "USD"}});
    const auto lines = Lines();
    // Two lines come from Start (init_sdk, start_sdk) and one from each of the three calls above.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].Find("call")->AsString(), "init_sdk");
    EXPECT_EQ(lines[0].Find("app_id")->AsString(), "com.catgame.app");
    EXPECT_EQ(lines[0].Find("dev_key")->AsString(), "***3456");
    EXPECT_EQ(lines[1].Find("call")->AsString(), "start_sdk");
    EXPECT_TRUE(lines[2].Find("value")->AsBool());
    EXPECT_EQ(lines[3].Find("value")->AsString(), "user-7");
    const auto& event = lines[4];
    EXPECT_EQ(event.Find("name")->AsString(), "purchase_success");
    // The earlier AnonymizeUser(true) is carried into later events.
    EXPECT_TRUE(event.Find("anonymized")->AsBool());
    const auto& values = event.Find("values")->AsObject();
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].first, "revenue");  // the order the game gave
    EXPECT_EQ(values[2].first, "af_currency");

    // Searches the raw text as well, so the key would be found in whatever field it turned up.
    std::ifstream in(_sdk->EventsFilePath());
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all.find("dev-key-secret-123456"), std::string::npos);
    EXPECT_FALSE(_log.Contains("dev-key-secret-123456"));
}

TEST_F(AttributionTest, AListenerGoneBeforeTheAnswerIsSkipped) {
    Start();
    // The SDK holds the listener weakly, so this destroys it before the 0.5 s are over; the 10
    // frames then run past the moment of the answer.
    _listener.reset();
    EXPECT_NO_THROW(Frames(10));
}

}  // namespace
}  // namespace vendors::attribution
