/*
 * Checks the facade with recording modules, and the session bookkeeping behind it with a fake
 * clock and preferences in a temporary folder. The fixture's tests set the clock or stored values
 * where they matter, call Start and compare the recorded lines, so both content and order count.
 * Start itself records the session's opening lines, so tests about later events clear the log
 * first. A second Start on the same preferences stands for the next launch.
 */
#include "packages/analytics/Analytics.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ClockOverride.h"
#include "engine/core/FakeClock.h"
#include "engine/core/LogCapture.h"
#include "engine/prefs/Preferences.h"
#include "packages/analytics/Utils/Session.h"
#include "packages/analytics/Utils/Storage.h"
#include "packages/analytics/ValueText.h"

namespace game::Analytics {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

// Writes what it receives as "<name>:<category>/<action> key=value ..." or "<name>:prop key=value".
class Recorder : public Modules::IEventsTracker,
                 public Modules::IUserPropsTracker,
                 public Modules::IUserIdTracker {
public:
    Recorder(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
    void TrackEvent(const std::string& category, const std::string& action, const EventParameters& parameters,
                    const std::optional<EventParameters>&) override {
        std::string line = _name + ":" + category + "/" + action;
        for (const auto& [key, value] : parameters) {
            line += " " + key + "=" + ValueText(value);
        }
        _log.push_back(line);
    }
    void SetUserProperty(const std::string& name, const engine::JsonValue& value) override {
        // Dump writes JSON, so a text shows in quotes and a number does not: "1" and 1 can be told
        // apart in the property lines, unlike in the event lines.
        _log.push_back(_name + ":prop " + name + "=" + value.Dump());
    }
    void SetUserId(const std::string& userId) override { _log.push_back(_name + ":id " + userId); }

private:
    std::string _name;
    // Shared by reference, so several recorders write into one list and the order of delivery
    // between modules can be seen. The list must outlive the recorders.
    std::vector<std::string>& _log;
};

// Throws at each event, to show what happens to the modules registered after it.
class Failing final : public Modules::IEventsTracker {
public:
    void TrackEvent(const std::string&, const std::string&, const EventParameters&,
                    const std::optional<EventParameters>&) override {
        throw std::runtime_error("module down");
    }
};

// Implements three interfaces but has a method only for events; the other two are there for the
// registration counts.
class Marked final : public Modules::IEventsTracker,
                     public Modules::IScreensTracker,
                     public Modules::IPurchaseTracker {
public:
    void TrackEvent(const std::string&, const std::string&, const EventParameters&,
                    const std::optional<EventParameters>&) override {}
};

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "analytics-test-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and it
        // creates the folder.
        _path = mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(_path); }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() { Utils::Storage::Use(&_prefs); }
    ~AnalyticsTest() override {
        // Releases the recorders while the _log they refer to still exists, then detaches the
        // store before _prefs is destroyed.
        Analytics::Reset();
        Utils::Storage::Use(nullptr);
    }
    // One start of the game: the modules register, then the facade starts.
    void Start() {
        // Without this a second Start would leave two recorders registered and every line would be
        // logged twice.
        Analytics::Reset();
        Analytics::RegisterAnalyticsModule(std::make_shared<Recorder>("a", _log));
        Analytics::Initialize();
    }
    void SetLocalNow(DateTime local, TimeSpan offset) {
        _clock->SetLocalOffset(offset);
        // Local time is UTC plus the offset, so the offset is taken off: 23:15 at +2 hours is
        // stored as 21:15 UTC.
        _clock->SetUtcNow(DateTime(local.Ticks() - offset.Ticks(), DateTimeKind::Utc));
    }

    // The order matters: the folder must exist before the preferences open it and is removed after
    // them, and the clock must exist before the override takes it.
    TempDir _dir;
    engine::Preferences _prefs{_dir.Path()};
    std::shared_ptr<engine::FakeClock> _clock = std::make_shared<engine::FakeClock>();
    engine::ClockOverride _override{_clock};
    std::vector<std::string> _log;
};

TEST_F(AnalyticsTest, TheFirstStartSendsTheCohortThenTheSessionAndSetsSevenProperties) {
    SetLocalNow(DateTime(2024, 3, 1, 23, 15), TimeSpan::FromHours(2));
    Start();
    // March 1 in the leap year 2024 is day 31 + 29 + 1 = 61. The session number is set twice,
    // first as a number and then as text, because the table that went through TrackEvent then
    // becomes the seven user properties.
    EXPECT_EQ(_log, (std::vector<std::string>{
                        "a:prop session_number=1",
                        "a:session/first cohort_day=61 cohort_week=9 cohort_month=3 cohort_year=2024 "
                        "cohort_date=2024-03-01 session_number=1 retention_day=0",
                        "a:prop cohort_day=61",
                        "a:prop cohort_week=9",
                        "a:prop cohort_month=3",
                        "a:prop cohort_year=2024",
                        "a:prop cohort_date=\"2024-03-01\"",
                        "a:prop session_number=\"1\"",
                        "a:prop retention_day=\"0\"",
                        "a:session/started session_number=1 retention_day=0",
                    }));
    EXPECT_EQ(_prefs.GetInt("@QL_ANALYTICS/SESSION_NUMBER"), 1);
    // The stored date is the UTC instant in milliseconds, while the cohort members above follow
    // the local calendar.
    EXPECT_EQ(_prefs.GetString("@QL_ANALYTICS/COHORT_DATE"),
              std::to_string(_clock->UtcNow().ToUnixMilliseconds()));
}

// At 8 hours behind UTC, the second start, 23:30 on March 1, is already 07:30 on March 2 in UTC,
// yet it counts as day 0. The third start comes only 40 hours and 5 minutes after the first, less
// than two full days, yet it counts as day 2.
TEST_F(AnalyticsTest, LaterStartsCountLocalCalendarDays) {
    const TimeSpan west = TimeSpan::FromHours(-8);
    SetLocalNow(DateTime(2024, 3, 1, 8, 0), west);
    Start();
    // Late the same local evening: the next day in UTC, still day 0.
    SetLocalNow(DateTime(2024, 3, 1, 23, 30), west);
    Start();
    EXPECT_EQ(_log.back(), "a:session/started session_number=2 retention_day=0");
    // Two local calendar days after the first start, at an earlier hour.
    _log.clear();
    SetLocalNow(DateTime(2024, 3, 3, 0, 5), west);
    Start();
    EXPECT_EQ(_log, (std::vector<std::string>{"a:prop session_number=3",
                                              "a:session/started session_number=3 retention_day=2"}))
        << "no (session, first) after the first start";
    EXPECT_EQ(_prefs.GetInt("@QL_ANALYTICS/SESSION_NUMBER"), 3);
}

// The session count goes on from 4 to 5, but a date that cannot be read is replaced by the present
// time, so retention starts again at 0.
TEST_F(AnalyticsTest, ALostCohortDateStartsTheCohortAgain) {
    _prefs.SetInt("@QL_ANALYTICS/SESSION_NUMBER", 4);
    _prefs.SetString("@QL_ANALYTICS/COHORT_DATE", "not a number");
    Start();
    EXPECT_EQ(_log.back(), "a:session/started session_number=5 retention_day=0");
    EXPECT_EQ(_prefs.GetString("@QL_ANALYTICS/COHORT_DATE"),
              std::to_string(_clock->UtcNow().ToUnixMilliseconds()));
}

TEST_F(AnalyticsTest, StoredCountsAndCohortDatesAtTheLimitsOfTheirTypes) {
    struct Case {
        const char* name;
        int count;
        const char* cohort;
        const char* started;  // the ("session", "started") line
        std::size_t warnings;
    };
    // The readable cohort value is midnight UTC on March 1, 2024, the day set below, so it gives
    // day 0. A count at INT_MAX stays there instead of overflowing, a negative one restarts at 1,
    // and a date outside the calendar's range gives day 0. Each case logs one warning.
    const Case cases[] = {
        {"count at its limit", INT_MAX, "1709251200000",
         "a:session/started session_number=2147483647 retention_day=0", 1},
        {"negative count", -5, "1709251200000", "a:session/started session_number=1 retention_day=0", 1},
        {"cohort at the 64-bit limit", 3, "9223372036854775807",
         "a:session/started session_number=4 retention_day=0", 1},
        {"cohort before the calendar", 3, "-9223372036854775808",
         "a:session/started session_number=4 retention_day=0", 1},
    };
    for (const Case& c : cases) {
        SetLocalNow(DateTime(2024, 3, 1, 12, 0), TimeSpan());
        _prefs.SetInt("@QL_ANALYTICS/SESSION_NUMBER", c.count);
        _prefs.SetString("@QL_ANALYTICS/COHORT_DATE", c.cohort);
        _log.clear();
        // Made anew for each case, so the warnings of earlier cases are not counted.
        engine::LogCapture log;
        Start();
        ASSERT_FALSE(_log.empty()) << c.name;
        EXPECT_EQ(_log.back(), c.started) << c.name;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings) << c.name;
    }
}

TEST(SessionTest, IsoWeeks) {
    struct Case {
        int year, month, day, week;
    };
    // An ISO week belongs to the year that holds its Thursday. January 1, 2021 is a Friday whose
    // Thursday is December 31, 2020, so it falls in week 53; December 30, 2024 is a Monday whose
    // Thursday is January 2, 2025, so it falls in week 1.
    for (const Case c :
         {Case{2021, 1, 1, 53}, Case{2021, 1, 4, 1}, Case{2020, 12, 31, 53}, Case{2024, 12, 30, 1},
          Case{2026, 12, 31, 53}, Case{2027, 1, 3, 53}, Case{2019, 12, 30, 1}, Case{2024, 3, 1, 9},
          Case{2008, 12, 28, 52}, Case{2015, 12, 31, 53}}) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        EXPECT_EQ(Utils::Session::GetIso8601WeekOfYear(DateTime(c.year, c.month, c.day, 12)), c.week);
    }
}

TEST_F(AnalyticsTest, EventsReachEveryTrackerInOrderWithTheSessionMembersOnTheCallersTable) {
    Start();
    Analytics::RegisterAnalyticsModule(std::make_shared<Recorder>("b", _log));
    _log.clear();
    EventParameters parameters;
    parameters.insert_or_assign("level", 3);
    // Stands for a leftover value: the recorded lines must show the current number 1 instead.
    parameters.insert_or_assign("session_number", "stale");
    Analytics::TrackEvent("app", "foreground", parameters);
    EXPECT_EQ(_log, (std::vector<std::string>{"a:app/foreground level=3 session_number=1 retention_day=0",
                                              "b:app/foreground level=3 session_number=1 retention_day=0"}));
    EXPECT_EQ(parameters.at("retention_day"), engine::JsonValue("0")) << "the caller's table carries them";

    _log.clear();
    // Called without a table, so the event carries only the two session members.
    Analytics::TrackEvent("app", "quit");
    Analytics::SetUserId("u-7");
    EXPECT_EQ(_log, (std::vector<std::string>{"a:app/quit session_number=1 retention_day=0",
                                              "b:app/quit session_number=1 retention_day=0", "a:id u-7",
                                              "b:id u-7"}));
}

TEST_F(AnalyticsTest, ModulesGetWhatTheyImplementFromTheirRegistrationOn) {
    Start();
    auto late = std::make_shared<Recorder>("late", _log);
    Analytics::RegisterAnalyticsModule(late);
    Analytics::RegisterAnalyticsModule(late);
    Analytics::RegisterAnalyticsModule(std::make_shared<Marked>());
    // The recorder from Start plus the late one added twice makes 3 for user ids and properties.
    // Marked raises events to 4 and gives the single screens and purchase entries.
    EXPECT_EQ(Analytics::RegisteredCounts(), (Analytics::Counts{3, 3, 1, 4, 0, 1, 0}));
    _log.clear();
    Analytics::TrackEvent("shop", "open");
    EXPECT_EQ(std::count(_log.begin(), _log.end(), "late:shop/open session_number=1 retention_day=0"), 2)
        << "registered twice, delivered twice";
    for (const std::string& line : _log) {
        EXPECT_EQ(line.find("late:session/"), std::string::npos) << "registered after Initialize: " << line;
    }
}

// The failing module stands between two recorders: the one before it has logged the event, the one
// after it gets nothing.
TEST_F(AnalyticsTest, AFailingModuleStopsTheDeliveryAndTheCallerSeesTheError) {
    Start();
    Analytics::RegisterAnalyticsModule(std::make_shared<Failing>());
    Analytics::RegisterAnalyticsModule(std::make_shared<Recorder>("after", _log));
    _log.clear();
    EXPECT_THROW(Analytics::TrackEvent("app", "foreground"), std::runtime_error);
    EXPECT_EQ(_log, (std::vector<std::string>{"a:app/foreground session_number=1 retention_day=0"}));
}

TEST(LogValueTextTest, PurchaseSecretsShowOnlyTheirEnd) {
    // Only the last four characters stay visible, and a value as short as "tok" is hidden whole.
    EXPECT_EQ(LogValueText("order_id", engine::JsonValue("GPA.3345-7781-2290-11873")), "***1873");
    EXPECT_EQ(LogValueText("Purchase_Token", engine::JsonValue("tok")), "***");
    EXPECT_EQ(LogValueText("receipt", engine::JsonValue(R"({"Payload":"secret-payload-text"})")), "***xt\"}");
    EXPECT_EQ(LogValueText("product_id", engine::JsonValue("gems_100")), "gems_100");
    EXPECT_EQ(LogValueText("price", engine::JsonValue(0.99)), "0.99");
    // Members inside a JSON object are masked too, here under the spelling "orderId".
    EXPECT_EQ(LogValueText("data", engine::JsonValue::Parse(R"({"orderId":"GPA.1111-2222-3333"})")),
              R"({"orderId":"***3333"})");
}

}  // namespace
}  // namespace game::Analytics
