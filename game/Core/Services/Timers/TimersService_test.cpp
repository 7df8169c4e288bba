/*
 * Checks the timers service against a preferences store in a temporary directory, with wall time
 * and frame time driven apart. The fixture's fake clock stands still until a test advances it,
 * while running frames ticks the countdowns through the tickable manager. Stored due times, and so
 * expiry, follow the clock; a running countdown follows the frames. A restart is played by making
 * a second service over the same store and calling Bootstrap on it. The last two tests use Timer
 * alone, without the fixture.
 */
#include "game/Core/Services/Timers/TimersService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ClockOverride.h"
#include "engine/core/FakeClock.h"
#include "engine/core/LogCapture.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Runtime.h"
#include "game/Core/Signals/TimerExpiredSignal.h"
#include "game/Utils/Testing/TempDir.h"

namespace game::Core::Services::Timers {
namespace {

// A frame lasts 16.67 ms, of which a countdown takes off 16 whole milliseconds. One second
// therefore needs 63 frames (63 * 16 = 1008), not 60.
constexpr float FRAME = 1.0f / 60.0f;

class TimersTest : public ::testing::Test {
protected:
    TimersTest() {
        _bus->DeclareSignal<Signals::TimerExpiredSignal>().RequireSubscriber();
        _bus->Subscribe<Signals::TimerExpiredSignal>(
            [this](const Signals::TimerExpiredSignal& s) { _expired.push_back(s.key); });
        // The lambda reads _tickables through this on every frame, so after MakeService the same
        // hook ticks the new manager and no longer the old one.
        _hook = _runtime.Loop().Add(engine::LoopPhase::Update, engine::LoopOrder::ContainerTick,
                                    [this] { _tickables->Tick(); });
        MakeService();
    }
    // The hook's lambda captures this, so it has to go before the members it uses are destroyed.
    ~TimersTest() override { _hook.Remove(); }

    // Plays a fresh start of the game: the new service has no countdowns in memory, but _prefs
    // still holds what the previous one stored. Bootstrap is left to the test, which can first
    // move the clock or damage the store.
    void MakeService() {
        _tickables = std::make_shared<engine::TickableManager>();
        _service = engine::MakeWith<TimersService>(_bus, _tickables, _prefs);
    }
    // Moves the countdowns only; _clock stays where it is, so Now() and IsExpired give the same
    // answers before and after.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _runtime.Frame(FRAME);
        }
    }
    engine::DateTime Now() const { return _clock->UtcNow(); }

    engine::Runtime _runtime;
    std::shared_ptr<engine::FakeClock> _clock = std::make_shared<engine::FakeClock>(
        engine::DateTime(2024, 5, 1, 8, 0, 0, 0, engine::DateTimeKind::Utc));
    engine::ClockOverride _override{_clock};
    Utils::Testing::TempDir _dir;
    // Built from _dir.Path(), so _dir must stay declared above it; _override depends on _clock in
    // the same way.
    std::shared_ptr<engine::Preferences> _prefs = std::make_shared<engine::Preferences>(_dir.Path());
    std::shared_ptr<engine::SignalBus> _bus = std::make_shared<engine::SignalBus>();
    std::shared_ptr<engine::TickableManager> _tickables;
    std::shared_ptr<TimersService> _service;
    engine::LoopHookHandle _hook;
    std::vector<std::string> _expired;
};

TEST_F(TimersTest, StoredFormIsUnixMillisecondsUnderTheTimersDictionary) {
    const engine::DateTime expiry = Now().AddSeconds(90);
    _service->SetupTimer("repair", expiry);
    EXPECT_EQ(_prefs->GetString("TIMERS_DICTIONARY_KEY/repair"), std::to_string(expiry.ToUnixMilliseconds()));
    EXPECT_EQ(_prefs->GetString("TIMERS_DICTIONARY_KEY/__dic_keys__"), ",repair");

    // A local instant is converted with the current offset.
    _clock->SetLocalOffset(engine::TimeSpan::FromHours(2));
    const engine::DateTime local(2024, 5, 1, 12, 0, 0, 0, engine::DateTimeKind::Local);
    _service->SetupTimer("sleep", local);
    // 12:00 local at an offset of +2 hours is 10:00 UTC, and the service hands the instant back in
    // UTC.
    EXPECT_EQ(_service->GetExpirationDateTime("sleep"),
              engine::DateTime(2024, 5, 1, 10, 0, 0, 0, engine::DateTimeKind::Utc));
}

TEST_F(TimersTest, ASixtySecondCountdownTakes3750FramesAtSixtyFramesPerSecond) {
    auto timer = _service->SetupTimer("minute", Now().AddSeconds(60));
    int upCalls = 0;
    // Starts at a value that the final progress of 0 cannot be confused with, so the check below
    // proves the listener was called.
    float lastProgress = -1;
    timer->AddOnTimeIsUpListener([&] { ++upCalls; });
    timer->AddOnProgressListener([&](float p) { lastProgress = p; });
    ASSERT_TRUE(timer->IsRunning());
    Frames(3749);
    EXPECT_EQ(upCalls, 0);
    // 3749 * 16 = 59984, which leaves 16 ms: exactly one more frame. Rounding a frame to 17 ms
    // would end the countdown early and fail here.
    EXPECT_EQ(timer->TimeLeftMilliseconds(), 60000 - 3749 * 16);
    Frames(1);
    EXPECT_EQ(upCalls, 1);
    EXPECT_EQ(lastProgress, 0.0f);
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(_expired, std::vector<std::string>{"minute"});
    // The stored instant is untouched by the countdown's pace.
    EXPECT_FALSE(_service->IsExpired("minute"));
    // Frames after the end must not tell the listeners a second time.
    Frames(5);
    EXPECT_EQ(upCalls, 1);
}

TEST_F(TimersTest, BootstrapRebuildsCountdownsAndLeavesPastOnesStopped) {
    _service->SetupTimer("past", Now().AddSeconds(10));
    _service->SetupTimer("future", Now().AddSeconds(100));
    _clock->AdvanceSeconds(50);  // the game was closed meanwhile
    MakeService();
    _service->Bootstrap();

    auto past = _service->GetTimer("past");
    ASSERT_NE(past, nullptr);
    EXPECT_FALSE(past->IsRunning());
    // Set for 10 s and looked at after 50 s, it has -40000 ms left: the time left is not cut off
    // at zero.
    EXPECT_LT(past->TimeLeftMilliseconds(), 0);
    EXPECT_TRUE(_service->IsExpired("past"));
    auto future = _service->GetTimer("future");
    ASSERT_NE(future, nullptr);
    EXPECT_TRUE(future->IsRunning());
    EXPECT_EQ(future->TimeLeft(), 50);
    Frames(3);
    // A timer that ended while the game was closed raises no late signal; callers learn of it
    // through IsExpired.
    EXPECT_TRUE(_expired.empty());
}

// A stored due time the game could not have written: a warning with the key and the text, the timer
// ended, the text kept aside; the other timer runs on.
TEST_F(TimersTest, AnUnreadableStoredDueTimeEndsItsTimerWithAWarningAndIsKeptAside) {
    struct Case {
        const char* name;
        std::string stored;
        const char* reason;
    };
    // The texts fail at different steps. The first six give no whole number that fits 64 bits. The
    // last three parse but fall outside the range: 9223372036854775807 is the largest 64-bit
    // value, and 1777622400000 is 730 days after the fixture's now, against a limit of 366.
    const Case cases[] = {
        {"empty", "", "is empty"},
        {"letters", "abc", "is not a whole number"},
        {"NaN", "NaN", "is not a whole number"},
        {"fraction", "1714550400000.5", "is not a whole number"},
        {"cut short", "17145504-", "is not a whole number"},
        {"beyond 64 bits", "99999999999999999999", "is not a whole number"},
        {"negative", "-5", "is before 1970"},
        {"for ever", "9223372036854775807", "lies further ahead than a timer runs"},
        {"two years ahead", "1777622400000", "lies further ahead than a timer runs"},
    };
    for (const Case& c : cases) {
        // Clears the text kept aside by the previous case, which could otherwise satisfy the
        // checks on the ".broken" entry.
        _prefs->DeleteAll();
        _prefs->SetString("TIMERS_DICTIONARY_KEY/__dic_keys__", ",repair,sleep");
        _prefs->SetString("TIMERS_DICTIONARY_KEY/repair", c.stored);
        _prefs->SetString("TIMERS_DICTIONARY_KEY/sleep",
                          std::to_string(Now().AddSeconds(30).ToUnixMilliseconds()));
        MakeService();
        engine::LogCapture log;
        _service->Bootstrap();

        // The key list matches the stored entries, so the one warning is about the due time and
        // none comes from rebuilding the list.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << c.name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "timer \"repair\"")) << c.name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.reason)) << c.name;
        EXPECT_TRUE(_service->IsExpired("repair")) << c.name;
        ASSERT_NE(_service->GetTimer("repair"), nullptr) << c.name;
        EXPECT_FALSE(_service->GetTimer("repair")->IsRunning()) << c.name;
        EXPECT_EQ(_prefs->GetString("TIMERS_DICTIONARY_KEY/repair"), "0") << c.name;
        EXPECT_TRUE(_prefs->HasKey("TIMERS_DICTIONARY_KEY.broken/repair")) << c.name;
        EXPECT_EQ(_prefs->GetString("TIMERS_DICTIONARY_KEY.broken/repair"), c.stored) << c.name;
        EXPECT_TRUE(_service->GetTimer("sleep")->IsRunning()) << c.name;
        EXPECT_EQ(_service->GetTimer("sleep")->TimeLeft(), 30) << c.name;
    }
}

TEST_F(TimersTest, ALostOrDamagedKeyListIsRebuiltFromTheStoredTimers) {
    _service->SetupTimer("repair", Now().AddSeconds(40));
    _service->SetupTimer("sleep", Now().AddSeconds(20));
    // The list ",sleep" is well formed and merely lacks a key, so checking its form is not enough:
    // it has to be compared with the stored entries.
    for (const char* list : {"", "garbage,repair", ",sleep"}) {
        _prefs->SetString("TIMERS_DICTIONARY_KEY/__dic_keys__", list);
        MakeService();
        engine::LogCapture log;
        _service->Bootstrap();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"TIMERS_DICTIONARY_KEY\": the key list"))
            << list;
        ASSERT_NE(_service->GetTimer("repair"), nullptr) << list;
        ASSERT_NE(_service->GetTimer("sleep"), nullptr) << list;
        EXPECT_EQ(_service->GetTimer("repair")->TimeLeft(), 40) << list;
        EXPECT_EQ(_service->GetTimer("sleep")->TimeLeft(), 20) << list;
    }
}

// A due time beyond the longest a timer runs (a served repair time that wrapped) is bounded.
TEST_F(TimersTest, ATimerSetUpTooFarAheadIsDueAtTheLongestDuration) {
    engine::LogCapture log;
    auto timer =
        _service->SetupTimer("repair", engine::DateTime(6110, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc));
    // 366 days are 31622400000 ms, so from 1714550400000 the latest due time is 1746172800000.
    const std::int64_t latest = Now().ToUnixMilliseconds() + TimersService::MAX_DURATION_MILLISECONDS;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "timer \"repair\" set up for 6110-01-01"));
    EXPECT_EQ(_prefs->GetString("TIMERS_DICTIONARY_KEY/repair"), std::to_string(latest));
    EXPECT_EQ(timer->TimeLeftMilliseconds(), TimersService::MAX_DURATION_MILLISECONDS);
    MakeService();
    engine::LogCapture next;
    _service->Bootstrap();
    // The clock has not moved, so the stored instant lies exactly at the limit. Bootstrap must
    // accept it, or the service would reject a value it wrote itself.
    EXPECT_EQ(next.Count(engine::LogLevel::Warning), 0u);
    EXPECT_FALSE(_service->IsExpired("repair"));
}

TEST_F(TimersTest, EmptyStoreBuildsNoCountdownAndUnknownKeysWarn) {
    _service->Bootstrap();
    engine::LogCapture log;
    EXPECT_EQ(_service->GetTimer(""), nullptr);
    EXPECT_TRUE(_service->IsExpired("none"));
    EXPECT_FALSE(_service->Has("none"));
    // An unknown key gives the current instant yet counts as expired, while a stored instant equal
    // to now does not. The answer of IsExpired therefore cannot be derived from this one.
    EXPECT_EQ(_service->GetExpirationDateTime("none"), Now());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains("Key not found!"));
    _service->RemoveTimer("none");
}

// Both bounds are strict: a timer runs only with time left, and expires only once the clock is
// past its instant, here 1 ms later.
TEST_F(TimersTest, AnExpiryAtNowIsNotExpiredAndDoesNotRun) {
    auto timer = _service->SetupTimer("now", Now());
    EXPECT_FALSE(_service->IsExpired("now"));
    EXPECT_FALSE(timer->IsRunning());
    _clock->Advance(engine::TimeSpan::FromMilliseconds(1));
    EXPECT_TRUE(_service->IsExpired("now"));
}

// Callers may keep the pointer and their listeners across set-ups. The second run needs 125 frames
// (125 * 16 = 2000), so 130 are enough to end it.
TEST_F(TimersTest, SetupAgainRestartsTheSameTimerWithItsListeners) {
    auto first = _service->SetupTimer("k", Now().AddSeconds(1));
    int upCalls = 0;
    first->AddOnTimeIsUpListener([&] { ++upCalls; });
    Frames(70);
    EXPECT_EQ(upCalls, 1);
    auto second = _service->SetupTimer("k", Now().AddSeconds(2));
    EXPECT_EQ(first.get(), second.get());
    EXPECT_TRUE(second->IsRunning());
    EXPECT_EQ(second->TimeLeft(), 2);
    Frames(130);
    EXPECT_EQ(upCalls, 2);
}

// Removing drops only the countdown in memory. A held pointer still says it is running, though 70
// frames would have ended it, and the next Bootstrap builds the timer again from the stored entry.
TEST_F(TimersTest, RemovedTimerStopsTickingButItsInstantStays) {
    auto timer = _service->SetupTimer("k", Now().AddSeconds(1));
    _service->RemoveTimer("k");
    Frames(70);
    EXPECT_TRUE(timer->IsRunning());
    EXPECT_EQ(_service->GetTimer("k"), nullptr);
    EXPECT_TRUE(_service->Has("k"));
    EXPECT_FALSE(_service->IsExpired("k"));
    MakeService();
    _service->Bootstrap();
    EXPECT_NE(_service->GetTimer("k"), nullptr);
}

TEST(TimerTest, SecondsAndTimeLeft) {
    struct Case {
        std::int64_t seconds;
        std::int64_t milliseconds;
    };
    // Beyond 2,147,483 seconds a 32-bit product would have wrapped.
    const Case cases[] = {
        {0, 0}, {1, 1000}, {2147483, 2147483000}, {2147484, 2147484000}, {86400 * 365, 31536000000}};
    for (const Case& c : cases) {
        Timer timer(c.seconds);
        EXPECT_EQ(timer.TimeLeftMilliseconds(), c.milliseconds) << c.seconds;
        EXPECT_EQ(timer.InitialTimeMilliseconds(), c.milliseconds) << c.seconds;
        EXPECT_FALSE(timer.IsRunning());
    }
    // The time is read once here and again when Timer works out what is left. With a clock that
    // stands still both reads agree, so 1001 ms stays 1001 and rounds up to 2 seconds.
    engine::ClockOverride clock(std::make_shared<engine::FakeClock>());
    EXPECT_EQ(Timer(engine::DateTime::UtcNow().AddMilliseconds(1001)).TimeLeft(), 2);
    EXPECT_EQ(Timer(engine::DateTime::UtcNow().AddMilliseconds(1000)).TimeLeft(), 1);
    EXPECT_EQ(Timer(engine::DateTime::UtcNow().AddMilliseconds(-1500)).TimeLeftMilliseconds(), -1500);
}

TEST(TimerTest, StopTellsItsListenersOnlyWhenNotSilent) {
    Timer timer(5);
    int stops = 0;
    timer.AddOnStopListener([&] { ++stops; });
    timer.Start();
    timer.Stop();
    timer.Stop(false);
    // Two stops, one call: the count shows that not every Stop reaches the listeners.
    EXPECT_EQ(stops, 1);
    timer.Reset();
    EXPECT_EQ(timer.TimeLeft(), 5);
}

}  // namespace
}  // namespace game::Core::Services::Timers
