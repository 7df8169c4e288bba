/*
 * Plays several app runs over one preferences store, under a clock that moves when a test advances
 * it. A run is a new service on a new signal bus; firing on the bus stands for focus changes and
 * quitting. The tests cover the run count, damaged or extreme stored values, and which quit time
 * is answered as the store changes.
 */
#include "game/Core/Services/AppSession/AppSessionService.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "engine/core/ClockOverride.h"
#include "engine/core/FakeClock.h"
#include "engine/core/LogCapture.h"
#include "game/Utils/Testing/TempDir.h"

namespace game::Core::Services::AppSession {
namespace {

class AppSessionTest : public ::testing::Test {
protected:
    // Replaces the bus, so signals fired later reach the new service and not an earlier one. The
    // preferences stay, which is what carries values from run to run. Both signals are declared
    // before Bootstrap subscribes to them.
    std::shared_ptr<AppSessionService> NewRun() {
        _bus = std::make_shared<engine::SignalBus>();
        _bus->DeclareSignal<Signals::AppQuitSignal>();
        _bus->DeclareSignal<Signals::AppStateChangeSignal>();
        auto service = engine::MakeWith<AppSessionService>(_bus, _prefs);
        service->Bootstrap();
        return service;
    }

    std::shared_ptr<engine::FakeClock> _clock = std::make_shared<engine::FakeClock>(
        engine::DateTime(2024, 5, 1, 8, 0, 0, 0, engine::DateTimeKind::Utc));
    engine::ClockOverride _override{_clock};
    Utils::Testing::TempDir _dir;
    std::shared_ptr<engine::Preferences> _prefs = std::make_shared<engine::Preferences>(_dir.Path());
    std::shared_ptr<engine::SignalBus> _bus = std::make_shared<engine::SignalBus>();
};

TEST_F(AppSessionTest, SessionNumberGrowsByOnePerRunWhateverTheFocusDoes) {
    auto first = NewRun();
    EXPECT_EQ(first->GetSessionNumber(), 1);
    // Bootstrap alone raises the count, so three rounds of losing and gaining focus leave it at 1.
    for (int i = 0; i < 3; ++i) {
        _bus->Fire(Signals::AppStateChangeSignal(false));
        _bus->Fire(Signals::AppStateChangeSignal(true));
    }
    EXPECT_EQ(first->GetSessionNumber(), 1);
    EXPECT_EQ(NewRun()->GetSessionNumber(), 2);
    EXPECT_EQ(_prefs->GetInt("APP_SESSION/NUMBER"), 2);
}

// Stored values from outside: counts at the limits of their type and quit times beyond the calendar
// neither overflow nor pass silently.
TEST_F(AppSessionTest, StoredValuesAtTheLimitsOfTheirTypes) {
    struct Case {
        const char* name;
        std::optional<int> count;  // stored session count
        const char* quitTime;      // stored quit time text
        int expectedCount;
        std::optional<std::int64_t> expectedQuitMs;  // nothing: the current time
        // Total over the run: the start and two reads of the quit time.
        std::size_t warnings;
    };
    // The clock is not advanced in this test, so one value serves as the expected "current time"
    // for every case.
    const std::int64_t now = _clock->UtcNow().ToUnixMilliseconds();
    // The calendar's edges are tried from both sides: its last millisecond is accepted as it is,
    // while one millisecond before its beginning reads as missing with one warning.
    const Case cases[] = {
        {"ordinary", 41, "1700000000123", 42, 1700000000123, 0},
        {"count at its limit", INT_MAX, "1700000000123", INT_MAX, 1700000000123, 1},
        {"count one below its limit", INT_MAX - 1, "1700000000123", INT_MAX, 1700000000123, 0},
        {"negative count", INT_MIN, "", 1, std::nullopt, 1},
        {"quit time at the 64-bit limit", 1, "9223372036854775807", 2, std::nullopt, 1},
        {"quit time at the negative 64-bit limit", 1, "-9223372036854775808", 2, std::nullopt, 1},
        {"quit time beyond 64 bits", 1, "92233720368547758070", 2, std::nullopt, 1},
        {"quit time before the calendar", 1, "-62135596800001", 2, std::nullopt, 1},
        {"quit time at the end of the calendar", 1, "253402300799999", 2, 253402300799999, 0},
    };
    for (const Case& c : cases) {
        _prefs->DeleteAll();
        if (c.count) {
            _prefs->SetInt("APP_SESSION/NUMBER", *c.count);
        }
        _prefs->SetString("APP_SESSION/TIME_ON_QUIT", c.quitTime);
        ASSERT_TRUE(_prefs->Save());
        // Opening the store again from the same directory makes the service read what was saved,
        // as a real launch would.
        _prefs = std::make_shared<engine::Preferences>(_dir.Path());
        // Starts before the run, so that warnings about the count, logged in Bootstrap, are
        // included.
        engine::LogCapture log;
        auto service = NewRun();
        EXPECT_EQ(service->GetSessionNumber(), c.expectedCount) << c.name;
        EXPECT_EQ(service->GetLastSessionQuitTime().ToUnixMilliseconds(), c.expectedQuitMs.value_or(now))
            << c.name;
        // A second read must not repeat the warning about a bad quit time; the count below would
        // show it.
        service->GetLastSessionQuitTime();
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings) << c.name;
    }
}

TEST_F(AppSessionTest, QuitTimeIsAnsweredFromTheFirstStoredValueOfTheRun) {
    auto service = NewRun();
    EXPECT_EQ(service->GetLastSessionQuitTime(), _clock->UtcNow());
    _clock->AdvanceSeconds(5);
    // A missing time is not kept: the answer has moved on by the five seconds.
    EXPECT_EQ(service->GetLastSessionQuitTime(), _clock->UtcNow());  // nothing stored yet

    const engine::DateTime left = _clock->UtcNow();
    _bus->Fire(Signals::AppStateChangeSignal(false));
    EXPECT_EQ(_prefs->GetString("APP_SESSION/TIME_ON_QUIT"), std::to_string(left.ToUnixMilliseconds()));
    _clock->AdvanceSeconds(60);
    // The first read that finds a stamp. It gives the moment of the focus loss, 60 seconds back,
    // and from here on the answer is fixed.
    EXPECT_EQ(service->GetLastSessionQuitTime(), left);

    _bus->Fire(Signals::AppStateChangeSignal(true));  // a gain stores nothing
    EXPECT_EQ(_prefs->GetString("APP_SESSION/TIME_ON_QUIT"), std::to_string(left.ToUnixMilliseconds()));
    _bus->Fire(Signals::AppQuitSignal{});
    EXPECT_EQ(_prefs->GetString("APP_SESSION/TIME_ON_QUIT"),
              std::to_string(_clock->UtcNow().ToUnixMilliseconds()));
    // The store now holds the later quit time, but this service keeps answering with the one it
    // read first.
    EXPECT_EQ(service->GetLastSessionQuitTime(), left);  // kept for the run

    const engine::DateTime quit = _clock->UtcNow();
    _clock->AdvanceSeconds(3600);
    // A new service has nothing kept, so it reads the quit stamp from the store, an hour behind
    // the clock.
    EXPECT_EQ(NewRun()->GetLastSessionQuitTime(), quit);
}

}  // namespace
}  // namespace game::Core::Services::AppSession
