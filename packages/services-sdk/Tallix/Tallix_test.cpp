/*
 * Runs the tracker inside a simulated SDK environment, steps game time frame by frame and compares
 * what the test server received with what the preference store holds. Most checks wait for a
 * condition with RunUntil and then look at the uploads or the stored queue. The server's request
 * list holds only accepted uploads, so a faulted request shows up as a gap, a log line or a later
 * resend. Tests that loop over status codes build a new environment for each case, and the pause
 * test swaps in a fake HTTP client that it answers by hand.
 */
#include "packages/services-sdk/Tallix/Tallix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/ClockOverride.h"
#include "engine/core/FakeClock.h"
#include "engine/core/LogCapture.h"
#include "engine/http/HttpClient.h"
#include "packages/services-sdk/Core/Orbex.h"
#include "packages/services-sdk/Core/UserProperties/UserProps.h"
#include "packages/services-sdk/SdkTestEnvironment_test.h"

namespace game::OrbexSdk::Tallix {
namespace {

using engine::JsonValue;
using testing::FakeHttpClient;
using Json = nlohmann::ordered_json;

// Seconds of game time per frame. The frame counts below follow from it: 7 frames are 0.7 s,
// longer than the 500 ms save delay, and 60 frames are 6 s, longer than the 4 s pause after a
// clean pass.
constexpr float FRAME = 0.1f;

JsonValue Params(std::initializer_list<std::pair<const char*, JsonValue>> members) {
    JsonValue params = JsonValue::MakeObject();
    for (const auto& [name, value] : members) {
        params.Append(name, value);
    }
    return params;
}

class TallixTest : public ::testing::Test {
protected:
    // The facade has to be initialised before the tracker, which otherwise refuses to start. A
    // failed ASSERT_TRUE returns from this helper only, not from the test that called it.
    void Start() {
        _env.StartOrbex();
        ASSERT_TRUE(_env.InitializeOrbex());
        Tallix::Initialize();
    }

    // The event names of every accepted events upload, in arrival order.
    std::vector<std::vector<std::string>> EventUploads() {
        std::vector<std::vector<std::string>> uploads;
        for (const auto& request : _env.Server().Requests("/collector/event")) {
            std::vector<std::string> names;
            // The parsed body needs a name: looping directly over a member of the temporary would
            // leave the loop with a dangling reference in C++ before C++23.
            const Json body = request.Json();
            for (const auto& event : body["events"]) {
                names.push_back(event["event_name"].get<std::string>());
            }
            uploads.push_back(std::move(names));
        }
        return uploads;
    }

    // Compares with "at least", since more than one upload may arrive between two checks. Tests
    // that need an exact number check it themselves afterwards.
    bool WaitForRequests(const std::string& path, std::size_t count) {
        return _env.RunUntil([&] { return _env.Server().Requests(path).size() >= count; }, FRAME);
    }

    // The queue stored under the key, once the 500 ms save has run.
    Json StoredQueue(const char* key) {
        // 0.7 s is enough for the save but well short of the 4 s pause, so entries tracked during
        // a pause are normally still queued when the text is read.
        _env.RunFrames(7, FRAME);
        return Json::parse(_env.Stored(key));
    }

    // Whether the stored queue empties (answers still on their way are awaited).
    bool StoredQueueEmpties(const char* key) {
        return _env.RunUntil(
            [&] {
                // Empty text means that nothing has been saved yet, and parsing it would throw. A
                // queue that was saved after its last entry left is an empty JSON object.
                const std::string text = _env.Stored(key);
                return !text.empty() && Json::parse(text).empty();
            },
            FRAME);
    }

    // Declared before the environment, so the capture is built first and destroyed last and also
    // covers what the environment logs while it starts and stops.
    engine::LogCapture _log;
    testing::SdkTestEnvironment _env;
};

TEST_F(TallixTest, EventsAreQueuedStoredAndSentInOrderThenLeaveTheQueue) {
    Start();
    Tallix::TrackEvent("app_foreground", Params({{"session_number", "1"}, {"retention_day", "0"}}));
    Tallix::TrackEvent("shop_open");
    Tallix::TrackEvent("purchase_success", Params({{"product_id", "gems_100"}, {"price", 0.99}}));

    const Json stored = StoredQueue("TALLIX/ED");
    ASSERT_EQ(stored.size(), 3u);
    const Json& first = stored.begin().value();
    EXPECT_EQ(first["Name"], "app_foreground");
    EXPECT_EQ(first["Params"]["session_number"], "1");
    EXPECT_TRUE(first["Timestamp"].is_number_integer());
    // Tracking an event also raises its counter in the user properties, separately from the upload
    // queue.
    EXPECT_EQ(Core::Orbex::UserProps().EventCounters()->at("shop_open"), 1);

    ASSERT_TRUE(WaitForRequests("/collector/event", 1));
    EXPECT_EQ(EventUploads(),
              (std::vector<std::vector<std::string>>{{"app_foreground", "shop_open", "purchase_success"}}));
    const Json body = _env.Server().Requests("/collector/event")[0].Json();
    std::vector<std::string> members;
    for (const auto& [name, value] : body.items()) {
        members.push_back(name);
    }
    EXPECT_EQ(members, (std::vector<std::string>{"platform", "idfa", "idfv", "idfm", "appsflyer_uid",
                                                 "app_version", "os_version", "events"}));
    EXPECT_EQ(body["platform"], "android");
    EXPECT_EQ(body["app_version"], "0.1.0");
    EXPECT_EQ(body["events"][0]["event_params"]["retention_day"], "0");
    EXPECT_TRUE(body["events"][1]["event_params"].is_null()) << "an event without parameters";
    EXPECT_EQ(body["events"][2]["event_params"]["price"], 0.99);
    EXPECT_EQ(body["events"][0]["event_time_ms"], first["Timestamp"]);

    EXPECT_TRUE(StoredQueueEmpties("TALLIX/ED"));
    // 6 s take in at least one more pass after the clean one, which would send the events again if
    // they had stayed queued.
    _env.RunFrames(60, FRAME);
    EXPECT_EQ(EventUploads().size(), 1u) << "nothing is sent twice";
}

TEST_F(TallixTest, EntriesOfTheSameMillisecondGetZerosInFront) {
    // The clock stands still, so the three events get the same timestamp and each push finds one
    // more key taken. Frames still move game time, which is what lets the save run.
    auto clock =
        std::make_shared<engine::FakeClock>(engine::DateTime::FromUnixMilliseconds(1'700'000'000'123));
    engine::ClockOverride useClock(clock);
    Start();
    Tallix::TrackEvent("a");
    Tallix::TrackEvent("b");
    Tallix::TrackEvent("c");
    const Json stored = StoredQueue("TALLIX/ED");
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& [key, entry] : stored.items()) {
        entries.emplace_back(key, entry["Name"].get<std::string>());
    }
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, std::string>>{
                           {"1700000000123", "a"}, {"01700000000123", "b"}, {"001700000000123", "c"}}));
}

TEST_F(TallixTest, PropertiesSendTheirNewestValueOnceWithTheDeviceMembers) {
    Start();
    ASSERT_TRUE(WaitForRequests("/collector/user-property", 1)) << "the first pass runs at once";
    // The first upload carries __last_session__. Waiting until it has left the queue makes sure
    // that the second upload holds just the three changes made below.
    ASSERT_TRUE(StoredQueueEmpties("TALLIX/UP"));
    Tallix::SetUserProperty("user_id", "first");
    Tallix::SetUserProperty("session_number", 3);
    Tallix::SetUserProperty("user_id", "second");
    // Each change is an entry of its own, so two values of user_id and one of session_number make
    // three. They are folded into two names only when the body is built.
    EXPECT_EQ(StoredQueue("TALLIX/UP").size(), 3u);
    EXPECT_EQ(Core::Orbex::UserProps().UserProperties()->at("user_id"), JsonValue("second"));

    ASSERT_TRUE(WaitForRequests("/collector/user-property", 2));
    const auto requests = _env.Server().Requests("/collector/user-property");
    EXPECT_TRUE(requests[0].Json()["user_properties"]["__last_session__"].is_number_integer());
    const Json properties = requests[1].Json()["user_properties"];
    std::vector<std::string> names;
    for (const auto& [name, value] : properties.items()) {
        names.push_back(name);
    }
    // user_id stays ahead of session_number although its final value was set last, because
    // replacing a value keeps its place. The device members come after both.
    EXPECT_EQ(names,
              (std::vector<std::string>{"user_id", "session_number", "__app_version__", "__device_type__",
                                        "__device_vendor__", "__device_country__", "__device_locale__",
                                        "__os_version__", "__geo_city__", "__geo_country__"}));
    EXPECT_EQ(properties["user_id"], "second");
    EXPECT_EQ(properties["session_number"], 3);
    EXPECT_EQ(properties["__device_vendor__"], "Simulated");
    EXPECT_EQ(properties["__device_locale__"], "en");
    EXPECT_EQ(properties["__geo_country__"], "DE");
    EXPECT_EQ(requests[1].Json()["platform"], "android");
    EXPECT_TRUE(StoredQueueEmpties("TALLIX/UP")) << "both changes of user_id left the queue";
}

TEST_F(TallixTest, DeviceMemberNamesAreRefusedAsUserProperties) {
    Start();
    // The queue has to be empty before the refused call; otherwise the check for an empty queue
    // below would say nothing about that call.
    ASSERT_TRUE(StoredQueueEmpties("TALLIX/UP"));
    Tallix::SetUserProperty("__geo_country__", "FR");
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Warning, "__geo_country__"));
    EXPECT_TRUE(StoredQueue("TALLIX/UP").empty());
    EXPECT_EQ(Core::Orbex::UserProps().UserProperties()->count("__geo_country__"), 0u);
}

// The two uploads succeed or fail separately: the events leave their queue while the properties
// stay in theirs, even though the pass as a whole counts as failed.
TEST_F(TallixTest, WhenOnlyThePropertyUploadFailsTheEventsStillLeave) {
    tools::FaultRule fail;
    fail.Status = 503;
    _env.Server().SetFault("/collector/user-property", fail);
    Start();
    Tallix::TrackEvent("app_foreground");
    Tallix::SetUserProperty("user_id", "u1");
    ASSERT_TRUE(WaitForRequests("/collector/event", 1));
    EXPECT_TRUE(StoredQueueEmpties("TALLIX/ED"));
    const Json properties = StoredQueue("TALLIX/UP");
    ASSERT_EQ(properties.size(), 2u) << "__last_session__ and user_id stay queued";
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Warning, "503"));

    _env.Server().ClearFaults();
    // One request is enough to wait for, since the uploads answered with 503 were not recorded.
    // The first recorded one must therefore be the resend with user_id in it.
    ASSERT_TRUE(WaitForRequests("/collector/user-property", 1));
    EXPECT_EQ(_env.Server().Requests("/collector/user-property")[0].Json()["user_properties"]["user_id"],
              "u1");
}

TEST_F(TallixTest, EventsQueuedBeforeARestartAreSentInTheFirstPassAfterIt) {
    tools::FaultRule fail;
    fail.Status = 500;
    _env.Server().SetFault("/collector/event", fail);
    Start();
    Tallix::TrackEvent("tutorial_start_completed");
    Tallix::TrackEvent("app_background");
    // Reading the stored queue also gives the 500 ms save time to run, so both events are in the
    // store before the restart drops what was only in memory.
    ASSERT_EQ(StoredQueue("TALLIX/ED").size(), 2u);

    _env.RestartProcess();
    // The fault has to be gone before the tracker starts: a failed first pass would be followed by
    // an 8 s pause, which frames of zero length could never get through.
    _env.Server().ClearFaults();
    ASSERT_TRUE(_env.InitializeOrbex());
    Tallix::Initialize();
    // Game time stands still while the upload travels: it arrives only if the first pass sent it at once.
    ASSERT_TRUE(_env.RunUntil([&] { return !_env.Server().Requests("/collector/event").empty(); }, 0.0f))
        << "sent at once, without waiting for a pause";
    EXPECT_EQ(EventUploads(),
              (std::vector<std::vector<std::string>>{{"tutorial_start_completed", "app_background"}}));
}

// 450 events split into e0 to e199, e200 to e399 and e400 to e449. Many of them can share a
// millisecond and get zeros in front of their keys, so the order checked here is that of insertion
// and not of the key text.
TEST_F(TallixTest, LongQueuesGoInBatchesOldestFirst) {
    Start();
    for (int i = 0; i < 450; ++i) {
        Tallix::TrackEvent("e" + std::to_string(i));
    }
    ASSERT_TRUE(WaitForRequests("/collector/event", 3));
    const auto uploads = EventUploads();
    ASSERT_EQ(uploads.size(), 3u);
    EXPECT_EQ(uploads[0].size(), Tallix::MAX_EVENTS_PER_REQUEST);
    EXPECT_EQ(uploads[1].size(), Tallix::MAX_EVENTS_PER_REQUEST);
    EXPECT_EQ(uploads[2].size(), 50u);
    EXPECT_EQ(uploads[0].front(), "e0");
    EXPECT_EQ(uploads[1].front(), "e200");
    EXPECT_EQ(uploads[2].back(), "e449");
    EXPECT_TRUE(StoredQueueEmpties("TALLIX/ED"));
}

TEST(TallixBatchTest, OnlyARefusedContentDropsTheBatchEveryOtherAnswerKeepsIt) {
    struct Case {
        int status;
        bool dropped;
    };
    // A new environment for each status keeps queues, pause lengths and the once-per-status log
    // lines of one case out of the next.
    for (const Case c : {Case{400, true}, Case{413, true}, Case{422, true}, Case{401, false},
                         Case{403, false}, Case{404, false}, Case{302, false}, Case{408, false},
                         Case{429, false}, Case{500, false}, Case{503, false}}) {
        SCOPED_TRACE(c.status);
        testing::SdkTestEnvironment env;
        engine::LogCapture log;
        env.StartOrbex();
        ASSERT_TRUE(env.InitializeOrbex());
        tools::FaultRule fault;
        fault.Status = c.status;
        // Only the first events request meets the fault, so the test can tell whether the tracker
        // goes on with the next batch or repeats the first one.
        fault.Times = 1;
        env.Server().SetFault("/collector/event", fault);
        Tallix::Initialize();
        // 205 events make one full batch of 200 and a rest of 5. The name of the first event then
        // identifies the batch: e0 for the full one and e200 for the rest.
        for (int i = 0; i < 205; ++i) {
            Tallix::TrackEvent("e" + std::to_string(i));
        }
        // The first batch meets the fault; the second pass comes 8 s later.
        ASSERT_TRUE(env.RunUntil(
            [&] { return env.Server().Requests("/collector/event").size() >= (c.dropped ? 1u : 2u); },
            FRAME));
        // 0.7 s outlasts the save delay, so removals made after the last upload can reach the
        // store before it is read.
        env.RunFrames(7, FRAME);
        std::vector<std::string> firsts;
        for (const auto& request : env.Server().Requests("/collector/event")) {
            const Json body = request.Json();
            firsts.push_back(body["events"][0]["event_name"].get<std::string>());
        }
        if (c.dropped) {
            EXPECT_EQ(firsts, (std::vector<std::string>{"e200"})) << "the next batch goes in the same pass";
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused 200 events"));
            EXPECT_TRUE(env.RunUntil([&] { return Json::parse(env.Stored("TALLIX/ED")).empty(); }, FRAME));
        } else {
            EXPECT_EQ(firsts, (std::vector<std::string>{"e0", "e200"})) << "kept, sent again in order";
            EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "refused"));
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::to_string(c.status)));
        }
    }
}

TEST(TallixBatchTest, AMisconfiguredCollectorKeepsTheQueueSaysSoOnceAndDeliversWhenMended) {
    for (const int status : {403, 404}) {
        SCOPED_TRACE(status);
        testing::SdkTestEnvironment env;
        engine::LogCapture log;
        env.StartOrbex();
        ASSERT_TRUE(env.InitializeOrbex());
        tools::FaultRule fault;
        fault.Status = status;
        env.Server().SetFault("/collector/event", fault);
        Tallix::Initialize();
        Tallix::TrackEvent("app_foreground");
        Tallix::TrackEvent("shop_open");
        // The first failed pass, then 40 s of game time: more failed passes (8 and 12 s apart); the queue
        // stays and the status is logged once.
        ASSERT_TRUE(env.RunUntil(
            [&] { return log.Contains(engine::LogLevel::Warning, std::to_string(status)); }, FRAME));
        const double failedAt = env.Now();
        // The pauses after the first failure are 8, 12 and 16 s, 36 s together, so three more
        // failed passes fit into the 40 s. Each of them would add a log line if the status were
        // not remembered.
        ASSERT_TRUE(env.RunUntil([&] { return env.Now() > failedAt + 40; }, FRAME));
        EXPECT_TRUE(env.Server().Requests("/collector/event").empty()) << "failures are not stored";
        EXPECT_EQ(Json::parse(env.Stored("TALLIX/ED")).size(), 2u);
        std::size_t said = 0;
        // Counts messages of any level that contain the status, so a repeat logged at another
        // level would be noticed too.
        for (const auto& entry : log.Entries()) {
            said += entry.message.find(std::to_string(status)) != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(said, 1u);

        env.Server().ClearFaults();
        ASSERT_TRUE(env.RunUntil([&] { return Json::parse(env.Stored("TALLIX/ED")).empty(); }, FRAME));
        const double deliveredAt = env.Now();
        // 10 s hold at least two more passes at the 4 s pause, enough to show a second delivery of
        // the same events.
        ASSERT_TRUE(env.RunUntil([&] { return env.Now() > deliveredAt + 10; }, FRAME));
        ASSERT_EQ(env.Server().Requests("/collector/event").size(), 1u);
        EXPECT_EQ(env.Server().Requests("/collector/event")[0].Json()["events"].size(), 2u);
    }
}

TEST_F(TallixTest, ATakenUploadWithAnAnswerThatIsNotJsonIsNotSentAgain) {
    tools::FaultRule html;
    html.Mode = tools::FaultMode::Garbage;
    html.Body = "<html><body>OK</body></html>";
    _env.Server().SetFault("/collector/event", html);
    _env.Server().SetFault("/collector/user-property", html);
    Start();
    Tallix::TrackEvent("app_foreground");
    Tallix::TrackEvent("shop_open");
    ASSERT_TRUE(StoredQueueEmpties("TALLIX/ED"));
    const double deliveredAt = _env.Now();
    ASSERT_TRUE(_env.RunUntil([&] { return _env.Now() > deliveredAt + 20; }, FRAME));  // several passes
    ASSERT_EQ(_env.Server().Requests("/collector/event").size(), 1u) << "delivered once";
    EXPECT_EQ(_env.Server().Requests("/collector/user-property").size(), 1u);
    // Both endpoints answer with HTML, yet one warning is expected, because the two kinds of
    // upload share one flag. The count takes in all warnings, so an unrelated one would fail the
    // test as well.
    EXPECT_EQ(_log.Count(engine::LogLevel::Warning), 1u) << "the unreadable answer is said once";
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Warning, "not JSON"));
}

TEST_F(TallixTest, TheLastEventsOfASessionFlushedAtQuitAreDeliveredInTheNextOne) {
    Start();
    ASSERT_TRUE(WaitForRequests("/collector/user-property", 1));
    // 1 s lets the save that follows the property upload finish, so the saves flushed below come
    // from the two events.
    _env.RunFrames(10, FRAME);
    // Focus loss and quit, as the app tracks them just before it saves the store and exits: no frame runs.
    Tallix::TrackEvent("app_background");
    Tallix::TrackEvent("app_quit");
    // No frame runs after the events were tracked, so the delayed save cannot fire by itself and
    // the flush has to write it. The second call gives 0 because the first left nothing pending.
    EXPECT_GE(Core::OrbexRuntime::Current().FlushPendingSaves(), 1);
    EXPECT_EQ(Core::OrbexRuntime::Current().FlushPendingSaves(), 0) << "nothing waits any more";
    _env.RestartProcess();

    ASSERT_TRUE(_env.InitializeOrbex());
    Tallix::Initialize();
    ASSERT_TRUE(WaitForRequests("/collector/event", 1));
    EXPECT_EQ(EventUploads(), (std::vector<std::vector<std::string>>{{"app_background", "app_quit"}}));
}

// An events upload still under way when the app quits is awaited: the collector took it, so its events
// leave the stored queue and the next session does not send them again.
TEST_F(TallixTest, AnUploadUnderWayAtQuitIsAwaitedAndNotSentAgainByTheNextSession) {
    Start();
    ASSERT_TRUE(WaitForRequests("/collector/user-property", 1));
    // With the property queue empty, the request seen pending further down is the events upload.
    ASSERT_TRUE(StoredQueueEmpties("TALLIX/UP"));
    tools::FaultRule slow;
    slow.Mode = tools::FaultMode::Delay;
    // The delay keeps the request open long enough for a frame to find it under way; an immediate
    // answer could arrive before the pending count is looked at.
    slow.DelayMs = 300;
    _env.Server().SetFault("/collector/event", slow);
    Tallix::TrackEvent("level_start");
    // PendingCount is called on the concrete client, so the cast is checked: it gives null if the
    // runtime holds another kind of client.
    const auto* http = dynamic_cast<const engine::HttpClient*>(Core::OrbexRuntime::Current().Http().get());
    ASSERT_NE(http, nullptr);
    ASSERT_TRUE(_env.RunUntil([&] { return http->PendingCount() > 0; }, FRAME));
    // No frame runs between this call and the checks below, so NotifyQuit itself has to wait for
    // the answer, remove the event and write the store.
    engine::Application::NotifyQuit();
    EXPECT_EQ(_env.Server().Requests("/collector/event").size(), 1u);
    EXPECT_TRUE(Json::parse(_env.Stored("TALLIX/ED")).empty());
    _env.RestartProcess();
    _env.Server().ClearFaults();

    ASSERT_TRUE(_env.InitializeOrbex());
    Tallix::Initialize();
    // The server keeps its requests across the restart, so the second property upload is the one
    // from the new session's first pass. The 5 s after it cover the next pass too, in which a
    // leftover event would be sent again.
    ASSERT_TRUE(WaitForRequests("/collector/user-property", 2));
    _env.RunFrames(50, FRAME);
    EXPECT_EQ(EventUploads(), (std::vector<std::vector<std::string>>{{"level_start"}}));
}

// Pauses measured in game time between the requests of a fake client that fails every upload.
TEST_F(TallixTest, FailedPassesLengthenThePauseUpTo24SecondsAndACleanPassResetsIt) {
    auto fake = std::make_shared<FakeHttpClient>();
    _env.StartOrbex(fake);
    ASSERT_TRUE(_env.InitializeOrbex(fake.get()));
    Tallix::Initialize();
    ASSERT_EQ(fake->Requests.size(), 2u) << "geo lookup, then the first property upload at once";

    std::vector<double> pauses;
    double last = _env.Now();
    // Measures the game time from the previous request to the next one. Rounding to tenths removes
    // the error that adding up 0.1 s frames builds up, so the pauses can be compared exactly.
    const auto nextRequest = [&] {
        const std::size_t before = fake->Requests.size();
        EXPECT_TRUE(_env.RunUntil([&] { return fake->Requests.size() > before; }, FRAME));
        const double now = _env.Now();
        pauses.push_back(std::round((now - last) * 10) / 10);
        last = now;
    };
    // After n failures in a row the pause is 4 s plus 4 s for each, with at most 5 counted: 8 s
    // after the first, 24 s after the fifth and still 24 s after the sixth. Only properties are
    // queued, so each pass makes one request.
    for (int failures = 0; failures < 6; ++failures) {
        fake->CompleteNext(FakeHttpClient::Answer(500, "{}"));
        nextRequest();
    }
    EXPECT_EQ(pauses, (std::vector<double>{8, 12, 16, 20, 24, 24}));

    // The clean pass empties the queue; the next entry goes after 4 s.
    fake->CompleteNext(FakeHttpClient::Answer(200, "{}"));
    Tallix::TrackEvent("app_foreground");
    pauses.clear();
    nextRequest();
    EXPECT_EQ(pauses, (std::vector<double>{4}));
    EXPECT_NE(fake->Requests.back().Url.find("/collector/event"), std::string::npos);

    // A pass with nothing queued sends nothing and is clean: the pause stays 4 s.
    fake->CompleteNext(FakeHttpClient::Answer(200, "{}"));
    _env.RunFrames(60, FRAME);
    Tallix::TrackEvent("app_background");
    const double tracked = _env.Now();
    last = tracked;
    pauses.clear();
    nextRequest();
    // The event is tracked partway through a pause, so only the rest of it is left. A wait beyond
    // 4 s would mean that an idle pass had been counted as failed.
    EXPECT_LE(pauses[0], 4.0);
}

// The environment is started but InitializeOrbex is left out, so the tracker has nothing to run
// on. The request list is read without a path, which covers every endpoint, and 6 s would have
// been enough for a first pass and a save.
TEST_F(TallixTest, WithoutTheSdkFacadeItRefusesToStartAndDropsEverything) {
    _env.StartOrbex();
    Tallix::Initialize();
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "Tallix require OrbexSdk initialization"));
    Tallix::TrackEvent("app_foreground");
    Tallix::SetUserProperty("user_id", "u1");
    _env.RunFrames(60, FRAME);
    EXPECT_TRUE(_env.Server().Requests().empty());
    EXPECT_EQ(_env.Stored("TALLIX/ED"), "");
}

}  // namespace
}  // namespace game::OrbexSdk::Tallix
