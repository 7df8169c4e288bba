/*
 * Runs the Flexor remote configuration against a local test server, a fake clock and captured
 * logs. Each test starts the runtime and the SDK through the fixture class, then fetches a
 * document and activates it, and checks the resolved values, the stored preferences and the
 * requests the server received. Fetching and activation meet in the preference storage: a fetch
 * saves the document there, and activation resolves what is stored, so some tests write the cache
 * directly. Restarts keep that storage, which lets tests compare one start with the next. Server
 * faults stand for failing or unusable answers.
 */
#include "packages/services-sdk/Flexor/Flexor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ClockOverride.h"
#include "engine/core/FakeClock.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "packages/services-sdk/Core/Orbex.h"
#include "packages/services-sdk/Core/UserProperties/UserProps.h"
#include "packages/services-sdk/Flexor/FlexorStorage.h"
#include "packages/services-sdk/SdkTestEnvironment_test.h"

namespace game::OrbexSdk::Flexor {
namespace {

using engine::JsonValue;
using Json = nlohmann::ordered_json;

// The fake clock begins here, so stored fetch times can be compared exactly, as this value plus
// the seconds a test has advanced.
constexpr std::int64_t START_MS = 1'767'225'600'000;  // 2026-01-01 00:00 UTC

// The fixture in the source folder: named by the tests' environment, else the working folder (the tests
// run in the source folder), else found from this file's path.
std::string FixturePath() {
    const std::filesystem::path fixture = "tools/services-server/fixtures/remote-config.json";
    std::vector<std::filesystem::path> roots;
    // A variable that is set but empty is skipped like an absent one; otherwise the fixture would
    // be looked up relative to an empty path.
    if (const char* source = std::getenv("CATGAME_SOURCE_DIR"); source && *source) {
        roots.emplace_back(source);
    }
    roots.push_back(std::filesystem::current_path());
    // The first parent_path drops the file name and the other three climb from
    // packages/services-sdk/Flexor to the source folder. This works only if __FILE__ still names a
    // path that can be reached at run time.
    roots.push_back(std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path());
    for (const auto& root : roots) {
        std::error_code error;
        // The overload with an error code does not throw, so a root that cannot be read just
        // counts as having no fixture and the search goes on.
        if (std::filesystem::is_regular_file(root / fixture, error)) {
            return (root / fixture).string();
        }
    }
    // No root had the file: the relative path is returned instead of an error, so the absence
    // shows only when the document is used.
    return fixture.string();
}

// Takes the environment's usual server settings and changes only the document served as the
// configuration.
tools::ServerSettings WithFixture() {
    tools::ServerSettings settings = testing::SdkTestEnvironment::ServerSettings();
    settings.ConfigDocumentPath = FixturePath();
    return settings;
}

// Shared setup of the tests. The members are built in the order they are declared, so the clock
// override is in place and logs are captured before the environment is constructed, and both
// outlast it on destruction. Keep that order when adding members.
class FlexorTest : public ::testing::Test {
protected:
    // The fixed seed makes experiment draws repeat from run to run. It is set in the body, after
    // the members are built, so nothing drawn during their construction shifts the sequence.
    FlexorTest() : _env({}, true, WithFixture()) { engine::Random::InitState(2024); }

    void StartSdk() {
        // A failed ASSERT leaves only this helper: Flexor stays uninitialised, but the calling
        // test carries on.
        ASSERT_TRUE(_env.InitializeOrbex());
        Flexor::Initialize();
    }
    // The runtime has to be running before the SDK is initialised on it. Tests that need other
    // settings or no SDK call the steps themselves.
    void Start() {
        _env.StartOrbex();
        StartSdk();
    }
    // A new process over the same stored preferences. The clock, the log and the server belong to
    // the fixture and carry on, so request counts run across restarts.
    void Restart() {
        _env.RestartProcess();
        StartSdk();
    }

    template <class T>
    T Await(engine::Task<T> task) {
        // The task advances only while the environment runs, so it is driven until it completes.
        // EXPECT is used because ASSERT cannot return from a function that gives a value. Result()
        // throws when the task failed, which then fails the test.
        EXPECT_TRUE(_env.RunUntil([&] { return task.IsCompleted(); }));
        return task.Result();
    }
    // The message the task failed with.
    template <class T>
    std::string Failure(engine::Task<T> task) {
        EXPECT_TRUE(_env.RunUntil([&] { return task.IsCompleted(); }));
        // Result() throws the task's failure. A task that succeeded gives the marker text below,
        // which matches no expected message and which tests can also compare against.
        try {
            task.Result();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "(no failure)";
    }

    // The fetch is awaited before activation starts, since activation reads the stored document.
    // 3600 is the greatest age in seconds at which the cache is used without a request.
    FlexorConfig FetchAndActivate() {
        Await(Flexor::FetchConfig(3600));
        return Await(Flexor::Activate());
    }

    std::size_t Fetches() { return _env.Server().Requests("/api/v1.0/config").size(); }
    std::vector<tools::StoredRequest> Reports() {
        return _env.Server().Requests("/api/v1.0/experiment-variant");
    }

    // Experiment id -> variant id of a report body.
    static std::vector<std::pair<int, int>> Variants(const Json& body) {
        // A vector of pairs keeps the order of the report, which the tests check, and would show
        // an experiment reported twice.
        std::vector<std::pair<int, int>> variants;
        for (const auto& item : body["variants"]) {
            variants.emplace_back(item["experiment_id"].get<int>(), item["variant_id"].get<int>());
        }
        return variants;
    }

    // Shared with the override below, so a test moves the time the code under test sees by
    // advancing this object.
    std::shared_ptr<engine::FakeClock> _clock =
        std::make_shared<engine::FakeClock>(engine::DateTime::FromUnixMilliseconds(START_MS));
    engine::ClockOverride _useClock{_clock};
    engine::LogCapture _log;
    testing::SdkTestEnvironment _env;
};

TEST_F(FlexorTest, TheFirstRunWithoutAConnectionFailsBothStepsWithAnEmptyCache) {
    Core::OrbexSettings offline = _env.Settings();
    // Without an address no request can be made, and with nothing stored there is no document to
    // fall back to, so both steps give the same message.
    offline.RemoteConfigUrl.clear();
    _env.StartOrbex(offline);
    StartSdk();
    EXPECT_EQ(Failure(Flexor::FetchConfig(3600)), "Config cache is empty");
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "no address"));
    EXPECT_EQ(Failure(Flexor::Activate()), "Config cache is empty");
    EXPECT_EQ(Fetches(), 0u);
}

TEST_F(FlexorTest, TheFixtureResolvesByConditionsAndExperimentsAndReportsNewVariantsOnce) {
    Start();
    // A returning player of the third session, with a user property over a device property.
    Core::UserProperties::UserProps& user = Core::Orbex::UserProps();
    // These properties and the events below are set before activation because the fixture's
    // conditions are resolved against them at that moment.
    user.SetUserProperty("session_number", 3);
    user.SetUserProperty("geo_country", "FR");
    for (int i = 0; i < 3; ++i) {
        user.TrackEvent("session_started");
    }
    user.TrackEvent("session_first");

    const JsonValue document = Await(Flexor::FetchConfig(3600));
    EXPECT_TRUE(document.Find("experiments")->IsArray());
    EXPECT_EQ(Fetches(), 1u);
    EXPECT_EQ(_env.Stored("FLEXOR/FT"), std::to_string(START_MS));
    // Compared as parsed values, since the stored text is indented and need not match the served
    // text character by character.
    EXPECT_EQ(JsonValue::Parse(_env.Stored("FLEXOR/FC")), document);

    const FlexorConfig config = Await(Flexor::Activate());
    struct Expected {
        const char* key;
        std::string text;
    };
    // Each row names a key and the text its selected value gives. Booleans read as "True" and
    // "False" and numbers as decimal text, following StringValue.
    for (const Expected& e : std::vector<Expected>{
             {"welcome_text", "Hello current app"},  // equal priorities: the later condition
             {"bonus_coins", "100"},                 // priority 30 over 20
             {"geo_banner", "False"},                // the user's "FR" over the device's "DE"
             {"legacy_mode", "False"},               // os 13 is not older than 1.10
             {"maker_neutral", "True"},
             {"unknown_type_value", "default"},
             {"device_id_known", "True"},
             {"in_version_window", "True"},
             {"first_session_gift", "0"},
             {"exp_zero_value", "0"},
             {"exp_collecting_value", "none"},
             {"exp_skipped_value", "none"},
             {"exp_tablet_value", "none"},
             {"skibidiPassword", "1234"},
             {"mailRestoreTime", "1"},
         }) {
        EXPECT_EQ(config.GetValue(e.key).StringValue(), e.text) << e.key;
    }
    // An object value gives indented JSON text, so it is parsed again to keep the check
    // independent of spacing.
    EXPECT_EQ(JsonValue::Parse(config.GetValue("untouched").StringValue()),
              JsonValue::Parse(R"({"weights":[1,2,3],"enabled":true})"));
    EXPECT_FALSE(config.HasValue("not_in_the_document"));

    // All newly drawn variants travel in a single request.
    ASSERT_EQ(Reports().size(), 1u);
    const Json report = Reports()[0].Json();
    std::vector<std::string> members;
    // The ordered JSON type keeps members as they were sent, so this also checks their order.
    for (const auto& [name, value] : report.items()) {
        members.push_back(name);
    }
    EXPECT_EQ(members, (std::vector<std::string>{"idfa", "idfv", "idfm", "variants"}));
    const auto variants = Variants(report);
    ASSERT_EQ(variants.size(), 3u) << "homeless_rate, new_users_split, fixed_shares";
    EXPECT_EQ(variants[0].first, 201);
    EXPECT_EQ(variants[1].first, 203);
    EXPECT_EQ(variants[2].first, 208);
    // The draw decides the expected value: variant 2012 gives 80, the other gives 50.
    const double homeless = config.GetValue("probabilityAppearingHomeless").DoubleValue();
    EXPECT_EQ(homeless, variants[0].second == 2012 ? 80 : 50) << "same_key (5) is blocked";
    // Variant ids follow the letters from 2031: 2031 gives "a", 2032 gives "b".
    const std::string split = config.GetValue("exp_split_value").StringValue();
    EXPECT_EQ(split, std::string(1, static_cast<char>('a' + (variants[1].second - 2031))));

    // The two maps are written 500 ms after their last change, so frames must pass before the
    // stored text can be checked.
    _env.RunFrames(30);
    EXPECT_EQ(Json::parse(_env.Stored("FLEXOR/SE")), (Json{{"202", true}}));
    // The expected map is built from the report itself: what was reported must be exactly what was
    // saved, with ids as text keys.
    Json saved = Json::object();
    for (const auto& [experiment, variant] : variants) {
        saved[std::to_string(experiment)] = variant;
    }
    EXPECT_EQ(Json::parse(_env.Stored("FLEXOR/SV")), saved);

    // The next start, within the hour: no request, the same variants, nothing reported again.
    _clock->AdvanceSeconds(3600);
    // The cache is now exactly 3600 seconds old, which still counts as fresh; the next test shows
    // that 3601 does not.
    Restart();
    const FlexorConfig again = FetchAndActivate();
    EXPECT_EQ(Fetches(), 1u);
    EXPECT_EQ(Reports().size(), 1u);
    EXPECT_EQ(again.GetValue("probabilityAppearingHomeless").DoubleValue(), homeless);
    EXPECT_EQ(again.GetValue("exp_split_value").StringValue(), split) << "kept though not a new user now";
}

TEST_F(FlexorTest, AStaleCacheIsFetchedAgainAndAFailedFetchFallsBackToIt) {
    Start();
    FetchAndActivate();
    ASSERT_EQ(Fetches(), 1u);

    // One second past the limit of 3600, so the next fetch must ask the server.
    _clock->AdvanceSeconds(3601);
    tools::FaultRule fail;
    fail.Status = 502;
    _env.Server().SetFault("/api/v1.0/config", fail);
    Restart();
    // The 502 does not fail the fetch task: with a document in the cache it falls back to that,
    // and activation works as usual.
    const FlexorConfig stale = FetchAndActivate();
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "Flexor"));
    EXPECT_EQ(stale.GetValue("skibidiPassword").StringValue(), "1234") << "the old document";
    EXPECT_EQ(_env.Stored("FLEXOR/FT"), std::to_string(START_MS)) << "unchanged by the failure";

    _env.Server().ClearFaults();
    // Counted after the failed attempt, so only the request of the following fetch can raise it.
    const std::size_t before = _env.Server().Requests().size();
    Await(Flexor::FetchConfig(3600));
    EXPECT_GT(_env.Server().Requests().size(), before) << "stale again: fetched";
    // 3601 seconds after the start is 3'601'000 ms: the time of the successful fetch replaces the
    // old one.
    EXPECT_EQ(_env.Stored("FLEXOR/FT"), std::to_string(START_MS + 3'601'000));
}

TEST_F(FlexorTest, AnUnusableAnswerLeavesTheGoodCacheAndIsAskedAgainNextStart) {
    Start();
    FetchAndActivate();
    const std::string good = _env.Stored("FLEXOR/FC");
    ASSERT_FALSE(good.empty());

    struct Case {
        const char* name;
        const char* body;
    };
    // The first three bodies are valid JSON of the wrong shape, the last is no JSON at all. All
    // must be refused before they replace the cache.
    for (
        const Case& c :
        {Case{"another object", R"({"hello":1})"},
         Case{"parameters not a list",
              R"({"remote_config":{"parameters":{},"conditions":[]},"experiments":[]})"},
         Case{
             "a parameter without its key",
             R"({"remote_config":{"parameters":[{"id":1,"value":1,"description":null,"conditions":[]}],"conditions":[]},"experiments":[]})"},
         Case{"not JSON", "<html>maintenance</html>"}}) {
        SCOPED_TRACE(c.name);
        _clock->AdvanceSeconds(3601);
        // Read anew in each pass, before the bad answer arrives, to show that the answer leaves it
        // alone.
        const std::string fetchTime = _env.Stored("FLEXOR/FT");
        tools::FaultRule answer;
        answer.Mode = tools::FaultMode::Garbage;
        answer.Body = c.body;
        _env.Server().SetFault("/api/v1.0/config", answer);
        Restart();
        // Cleared after the restart, so the error found below comes from this pass and not from an
        // earlier one.
        _log.Clear();
        const std::size_t before = Fetches();
        const FlexorConfig config = FetchAndActivate();
        // The request did reach the server; it is the answer that was refused.
        EXPECT_EQ(Fetches(), before + 1);
        EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "Flexor"));
        EXPECT_EQ(_env.Stored("FLEXOR/FC"), good) << "the last good document stays";
        EXPECT_EQ(_env.Stored("FLEXOR/FT"), fetchTime) << "not counted as a fetch";
        EXPECT_EQ(config.GetValue("skibidiPassword").StringValue(), "1234");
    }

    _env.Server().ClearFaults();
    // The clock is not advanced here: the fetch time was never renewed by the refused answers, so
    // the cache is still too old and a request follows.
    Restart();
    const std::size_t before = Fetches();
    Await(Flexor::FetchConfig(3600));
    EXPECT_EQ(Fetches(), before + 1) << "the next start asks again";
}

TEST_F(FlexorTest, LogLinesQuotingAnAnswerAreCut) {
    tools::FaultRule answer;
    answer.Mode = tools::FaultMode::Garbage;
    // A text that never closes, over 5000 characters long. It does not parse, and quoting it whole
    // in the log would break the limit of 400 checked below.
    answer.Body = "{\"broken\": \"" + std::string(5000, 'x');
    _env.Server().SetFault("/api/v1.0/config", answer);
    Start();
    EXPECT_EQ(Failure(Flexor::FetchConfig(3600)), "Config cache is empty");
    ASSERT_TRUE(_log.Contains(engine::LogLevel::Error, "Flexor"));
    for (const auto& entry : _log.Entries()) {
        // The failure message shows only the first 100 characters, so a long entry does not flood
        // the test output.
        EXPECT_LT(entry.message.size(), 400u) << entry.message.substr(0, 100);
    }
}

TEST_F(FlexorTest, AFailedReportSavesNothingSoTheNextRunDrawsAfresh) {
    tools::FaultRule fail;
    fail.Status = 500;
    // Only the report path fails; the configuration itself is still fetched and activated.
    _env.Server().SetFault("/api/v1.0/experiment-variant", fail);
    Start();
    const FlexorConfig first = FetchAndActivate();
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "Flexor"));
    EXPECT_NE(first.GetValue("exp_split_value").StringValue(), "none") << "applied for this run";
    // Runs past the delay of the saved maps, so an empty entry means nothing was saved rather than
    // not saved yet.
    _env.RunFrames(30);
    EXPECT_EQ(_env.Stored("FLEXOR/SV"), "");

    _env.Server().ClearFaults();
    Restart();
    // With no saved variant, experiment 201 is drawn again. The split experiment takes new users
    // only, and after a restart this player no longer is one, so its key keeps the default "none".
    // A saved variant would have been kept, as the fixture test shows.
    const FlexorConfig second = FetchAndActivate();
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Variants(Reports()[0].Json()).front().first, 201) << "drawn and reported again";
    EXPECT_EQ(second.GetValue("exp_split_value").StringValue(), "none") << "new users only: closed now";
}

TEST_F(FlexorTest, MalformedDocumentsFailTheActivation) {
    Start();
    const JsonValue good = JsonValue::Parse(R"({
        "remote_config": {
            "parameters": [{"id": 1, "key": "a", "value": 1, "description": null,
                            "conditions": [{"condition_id": 7, "value": 2}]}],
            "conditions": [{"id": 7, "name": "c", "priority": 1, "segments": [], "performed_events": []}]},
        "experiments": []})");
    // Placed straight into storage, so activation is tested without a fetch checking the document
    // first.
    FlexorStorage::SaveFetchCache(good);
    // Condition 7 has no segments and no events to meet, so it holds and its value 2 replaces the
    // default 1. This shows the document's basic shape is accepted, so the failures below come
    // from each case's defect.
    EXPECT_EQ(Await(Flexor::Activate()).GetValue("a").LongValue(), 2);

    struct Case {
        const char* name;
        const char* document;
    };
    // Each document has a single defect. A description may be null but not absent, and an id given
    // as the text "1" is not converted to a number.
    for (const Case& c : std::vector<Case>{
             {"no experiments", R"({"remote_config": {"parameters": [], "conditions": []}})"},
             {"no conditions", R"({"remote_config": {"parameters": []}, "experiments": []})"},
             {"a repeated key", R"({"remote_config": {"parameters": [
                 {"id": 1, "key": "a", "value": 1, "description": null, "conditions": []},
                 {"id": 2, "key": "a", "value": 2, "description": null, "conditions": []}],
                 "conditions": []}, "experiments": []})"},
             {"a repeated condition", R"({"remote_config": {"parameters": [
                 {"id": 1, "key": "a", "value": 1, "description": null,
                  "conditions": [{"condition_id": 7, "value": 2}, {"condition_id": 7, "value": 3}]}],
                 "conditions": []}, "experiments": []})"},
             {"a parameter without description", R"({"remote_config": {"parameters": [
                 {"id": 1, "key": "a", "value": 1, "conditions": []}], "conditions": []}, "experiments": []})"},
             {"an unknown status", R"({"remote_config": {"parameters": [], "conditions": []}, "experiments": [
                 {"id": 1, "name": "e", "description": null, "status": "paused", "new_users_only": false,
                  "percentage": 100, "variants": [], "segments": [], "performed_events": []}]})"},
             {"a text id", R"({"remote_config": {"parameters": [
                 {"id": "1", "key": "a", "value": 1, "description": null, "conditions": []}],
                 "conditions": []}, "experiments": []})"},
         }) {
        SCOPED_TRACE(c.name);
        // Replaces the document of the previous case; activation reads the storage again each
        // time, so no restart is needed.
        FlexorStorage::SaveFetchCache(JsonValue::Parse(c.document));
        // Only the failure is required, not its wording.
        EXPECT_NE(Failure(Flexor::Activate()), "(no failure)");
    }
}

TEST_F(FlexorTest, WithoutTheSdkFacadeItRefusesToStartAndFallsBackToTheCache) {
    // The runtime is started but InitializeOrbex is left out, so Flexor's own initialisation logs
    // an error and leaves it unusable: no request is sent and both steps find an empty cache.
    _env.StartOrbex();
    Flexor::Initialize();
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "Flexor require OrbexSdk initialization"));
    EXPECT_EQ(Failure(Flexor::FetchConfig(3600)), "Config cache is empty");
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "not initialized"));
    EXPECT_EQ(Fetches(), 0u);
    EXPECT_EQ(Failure(Flexor::Activate()), "Config cache is empty");
}

}  // namespace
}  // namespace game::OrbexSdk::Flexor
