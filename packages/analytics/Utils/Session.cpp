/*
 * Counts each start of the game in persistent storage and works out how many local calendar days
 * lie between the cohort date and now. Initialize drives it all: it reads the old count through
 * Storage, derives the number and the retention day, reports both events and properties through
 * Analytics, and writes the count back last. It therefore needs a preferences store handed to
 * Storage beforehand. The two results live in file-level variables that the getters only read,
 * while the helpers above the class methods do the parsing and calendar arithmetic.
 */
#include "packages/analytics/Utils/Session.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "packages/analytics/Analytics.h"
#include "packages/analytics/Utils/Storage.h"

namespace game::Analytics::Utils {

namespace {

// Both are 0 until Initialize runs; a counted session is 1 or more.
int _sessionNumber = 0;
int _retentionDay = 0;

constexpr std::string_view SESSION_NUMBER = "SESSION_NUMBER";
constexpr std::string_view COHORT_DATE = "COHORT_DATE";

// Whole days since 1 January plus 1, so 1 February gives 31 + 1 = 32. The first of January takes
// the date's own kind, which keeps both sides of the subtraction on one time base.
int DayOfYear(engine::DateTime date) {
    const engine::DateTime first(date.Year(), 1, 1, 0, 0, 0, 0, date.Kind());
    return static_cast<int>((date.Date() - first).Ticks() / engine::TimeSpan::TicksPerDay) + 1;
}

// Weekday of 1 January (0 = Sunday), by the Gregorian rule.
int FirstWeekday(int year) {
    // For 2024, y is 2023 and the sum is 1 + 15 + 92 + 138 = 246; 246 % 7 = 1, a Monday.
    const int y = year - 1;
    return (1 + 5 * (y % 4) + 4 * (y % 100) + 6 * (y % 400)) % 7;
}

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// A year has 53 ISO weeks when it starts on a Thursday, or is a leap year starting on a Wednesday.
int IsoWeeksIn(int year) {
    const int first = FirstWeekday(year);
    return first == 4 || (first == 3 && IsLeap(year)) ? 53 : 52;
}

// The stored cohort instant; nothing when absent or not an instant of the calendar (with a warning).
std::optional<std::int64_t> ParseMilliseconds(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An absent date is the normal empty case, so it leaves before the check that warns.
    if (text.empty()) {
        return std::nullopt;
    }
    // The end check refuses trailing characters: "123x" parses as 123 but stops before the x.
    if (error != std::errc() || end != text.data() + text.size() ||
        value < engine::DateTime::MinUnixMilliseconds || value > engine::DateTime::MaxUnixMilliseconds) {
        engine::Log::Warning("Analytics: the cohort date \"" + text +
                             "\" is not an instant; taken as missing");
        return std::nullopt;
    }
    return value;
}

// The stored session count + 1: it stays at its type's limit, and a negative count starts again.
int NextSessionNumber(int stored) {
    if (stored < 0) {
        engine::Log::Warning("Analytics: the session count " + std::to_string(stored) +
                             " is not a count; counting starts again");
        return 1;
    }
    // Adding 1 here would overflow a signed int, which is undefined behaviour.
    if (stored == INT_MAX) {
        engine::Log::Warning("Analytics: the session count is at its limit and stays there");
        return stored;
    }
    return stored + 1;
}

// Compares local midnights, not elapsed hours: a first start at 23:30 and the next at 00:10 are
// one day apart.
int LocalDaysBetween(engine::DateTime from, engine::DateTime to) {
    const engine::DateTime a = from.ToLocalTime().Date();
    const engine::DateTime b = to.ToLocalTime().Date();
    return static_cast<int>((b - a).Ticks() / engine::TimeSpan::TicksPerDay);
}

std::string DateText(engine::DateTime local) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.Year(), local.Month(), local.Day());
    return text;
}

}  // namespace

int Session::GetIso8601WeekOfYear(engine::DateTime time) {
    const int weekday = time.DayOfWeek() == 0 ? 7 : time.DayOfWeek();  // Monday 1 ... Sunday 7
    // The weekday shift assigns a date to the week of its Thursday. A Friday 1 January gives (1 -
    // 5 + 10) / 7 = 0, which belongs to the previous year's last week.
    const int week = (DayOfYear(time) - weekday + 10) / 7;
    if (week < 1) {
        return IsoWeeksIn(time.Year() - 1);
    }
    // A Tuesday 31 December in a leap year gives (366 - 2 + 10) / 7 = 53; if that year has 52
    // weeks, the date is in week 1 of the next.
    if (week > IsoWeeksIn(time.Year())) {
        return 1;
    }
    return week;
}

void Session::Initialize() {
    _sessionNumber = NextSessionNumber(Storage::GetInt(SESSION_NUMBER));
    Analytics::SetUserProperty("session_number", engine::JsonValue(_sessionNumber));
    const engine::DateTime now = engine::Clock::UtcNow();
    if (_sessionNumber == 1) {
        const engine::DateTime cohort = now.ToLocalTime();
        // The instant is stored rather than the local date, so later sessions apply their own time
        // zone to it.
        Storage::SetString(COHORT_DATE, std::to_string(now.ToUnixMilliseconds()));
        _retentionDay = 0;
        EventParameters table;
        table.insert_or_assign("cohort_day", DayOfYear(cohort));
        table.insert_or_assign("cohort_week", GetIso8601WeekOfYear(cohort));
        table.insert_or_assign("cohort_month", cohort.Month());
        table.insert_or_assign("cohort_year", cohort.Year());
        table.insert_or_assign("cohort_date", DateText(cohort));
        Analytics::TrackEvent("session", "first", table);
        Analytics::SetUserPropertiesBulk(table);
    } else if (const auto cohortMs = ParseMilliseconds(Storage::GetString(COHORT_DATE))) {
        _retentionDay = LocalDaysBetween(engine::DateTime::FromUnixMilliseconds(*cohortMs), now);
    } else {
        Storage::SetString(COHORT_DATE, std::to_string(now.ToUnixMilliseconds()));
        _retentionDay = 0;
    }
    Analytics::TrackEvent("session", "started");
    // Written after the events, so a start that ends before this line gets the same number next
    // time.
    Storage::SetInt(SESSION_NUMBER, _sessionNumber);
}

int Session::GetSessionNumber() {
    return _sessionNumber;
}

int Session::GetRetentionDay() {
    return _retentionDay;
}

// Clears only the values in memory; the stored count and cohort date remain.
void Session::Reset() {
    _sessionNumber = 0;
    _retentionDay = 0;
}

}  // namespace game::Analytics::Utils
