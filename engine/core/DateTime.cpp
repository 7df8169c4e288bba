/*
 * Converts between calendar fields, Unix milliseconds, ISO 8601 text and a tick count from
 * 0001-01-01. Calendar work goes through a day number relative to 1970, which kDaysTo1970 shifts
 * to the tick origin. The constructor that takes ticks clamps them, so the field getters can
 * divide a non-negative count. Shifts between UTC and local time ask the current Clock for its
 * offset at the moment of the call, so the same value can convert differently after that offset
 * changes.
 */
#include "engine/core/DateTime.h"

#include <cstdio>

#include "engine/core/Clock.h"

namespace engine {

namespace {

constexpr std::int64_t kDaysTo1970 = 719'162;

// Days since 1970-01-01 of a proleptic Gregorian date.
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last. For 2024-02-29, y becomes 2023,
    // era 5, yoe 23, doy 365 and doe 8765, giving 5 * 146097 + 8765 - 719468 = 19782.
    y -= m <= 2;
    // Integer division truncates toward zero, so negative years are moved down first to get the
    // floor: -1 gives era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Five months from March span 153 days, so (153 * n + 2) / 5 is the number of days before
    // month n, with March as 0: 0, 31, 61 and so on.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

// Inverse of DaysFromCivil. Day 19782 gives era 5, doe 8765, yoe 23, doy 365 and mp 11, hence day
// 29, month 2, and year 2023 + 1 because January and February belong to the previous March-based
// year.
constexpr Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far in the 400-year era, so that dividing by 365 does not
    // reach the next year too early.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// Month must be 1 to 12, since it indexes the table; ValidFields checks that before calling.
int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Rounds toward negative infinity. One tick before 1970 divided by 10'000 truncates to 0, and the
// correction makes it -1, so times before the epoch fall in the earlier millisecond.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

bool ValidFields(int year, int month, int day, int hour, int minute, int second, int ms) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60 && ms >= 0 && ms < 1000;
}

std::int64_t TicksOf(int year, int month, int day, int hour, int minute, int second) {
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970;
    return days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : _kind(kind) {
    // Invalid fields leave _ticks at its default 0, while the requested kind is kept.
    if (ValidFields(year, month, day, hour, minute, second, millisecond)) {
        _ticks =
            TicksOf(year, month, day, hour, minute, second) + millisecond * TimeSpan::TicksPerMillisecond;
    }
}

DateTime DateTime::UtcNow() {
    return Clock::UtcNow();
}
DateTime DateTime::Now() {
    return Clock::Now();
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t ms) {
    // Clamping comes before the multiplication, which could overflow for extreme inputs.
    const std::int64_t inRange = ms < MinUnixMilliseconds   ? MinUnixMilliseconds
                                 : ms > MaxUnixMilliseconds ? MaxUnixMilliseconds
                                                            : ms;
    return DateTime(UnixEpochTicks + inRange * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

std::int64_t DateTime::ToUnixMilliseconds() const {
    return FloorDiv(ToUniversalTime()._ticks - UnixEpochTicks, TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc)
        return *this;
    // The constructor clamps again, so a local time within the offset of either end of the range
    // stops at that end.
    return DateTime(_ticks - Clock::LocalOffset().Ticks(), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local)
        return *this;
    return DateTime(_ticks + Clock::LocalOffset().Ticks(), DateTimeKind::Local);
}

int DateTime::Year() const {
    return CivilFromDays(_ticks / TimeSpan::TicksPerDay - kDaysTo1970).year;
}
int DateTime::Month() const {
    return CivilFromDays(_ticks / TimeSpan::TicksPerDay - kDaysTo1970).month;
}
int DateTime::Day() const {
    return CivilFromDays(_ticks / TimeSpan::TicksPerDay - kDaysTo1970).day;
}
int DateTime::Hour() const {
    return static_cast<int>(_ticks / TimeSpan::TicksPerHour % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(_ticks / TimeSpan::TicksPerMinute % 60);
}
int DateTime::Second() const {
    return static_cast<int>(_ticks / TimeSpan::TicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(_ticks / TimeSpan::TicksPerMillisecond % 1000);
}
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const {
    return static_cast<int>((_ticks / TimeSpan::TicksPerDay + 1) % 7);
}
DateTime DateTime::Date() const {
    return DateTime(_ticks - _ticks % TimeSpan::TicksPerDay, _kind);
}
TimeSpan DateTime::TimeOfDay() const {
    return TimeSpan(_ticks % TimeSpan::TicksPerDay);
}

std::string DateTime::ToIso8601() const {
    const Civil c = CivilFromDays(_ticks / TimeSpan::TicksPerDay - kDaysTo1970);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, Hour(), Minute(),
                  Second());
    std::string out(buf);
    const std::int64_t fraction = _ticks % TimeSpan::TicksPerSecond;
    if (fraction != 0) {
        std::snprintf(buf, sizeof buf, ".%07lld", static_cast<long long>(fraction));
        std::string f(buf);
        // The fraction is non-zero, so a non-zero digit stops the loop before the point: 2'500'000
        // ticks become ".2500000", then ".25".
        while (f.back() == '0')
            f.pop_back();
        out += f;
    }
    if (_kind == DateTimeKind::Utc) {
        out += 'Z';
    } else if (_kind == DateTimeKind::Local) {
        const std::int64_t minutes = Clock::LocalOffset().Ticks() / TimeSpan::TicksPerMinute;
        // The sign is written separately, so hours and minutes come from the absolute value: -330
        // gives "-05:30".
        const std::int64_t m = minutes < 0 ? -minutes : minutes;
        std::snprintf(buf, sizeof buf, "%c%02lld:%02lld", minutes < 0 ? '-' : '+',
                      static_cast<long long>(m / 60), static_cast<long long>(m % 60));
        out += buf;
    }
    return out;
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    std::size_t p = 0;
    // Reads exactly count digits and moves p only on success. The length check comes first, so
    // text is not read past its end.
    auto digits = [&](int count, int& out) {
        if (p + static_cast<std::size_t>(count) > text.size())
            return false;
        out = 0;
        for (int i = 0; i < count; ++i) {
            const char ch = text[p + static_cast<std::size_t>(i)];
            if (ch < '0' || ch > '9')
                return false;
            out = out * 10 + (ch - '0');
        }
        p += static_cast<std::size_t>(count);
        return true;
    };
    auto expect = [&](char ch) {
        if (p < text.size() && text[p] == ch) {
            ++p;
            return true;
        }
        return false;
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!digits(4, year) || !expect('-') || !digits(2, month) || !expect('-') || !digits(2, day))
        return std::nullopt;
    std::int64_t fraction = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
    std::int64_t offsetTicks = 0;
    bool hasOffset = false;
    if (p < text.size()) {
        if (!expect('T') && !expect(' '))
            return std::nullopt;
        if (!digits(2, hour) || !expect(':') || !digits(2, minute))
            return std::nullopt;
        if (expect(':')) {
            if (!digits(2, second))
                return std::nullopt;
            if (expect('.') || expect(',')) {
                int count = 0;
                std::int64_t scale = TimeSpan::TicksPerSecond;
                while (p < text.size() && text[p] >= '0' && text[p] <= '9') {
                    // Scale falls from 10'000'000 to 1 over seven digits, so ".5" adds 5'000'000
                    // ticks. Further digits are consumed but dropped, not rounded.
                    if (scale > 1) {
                        scale /= 10;
                        fraction += (text[p] - '0') * scale;
                    }
                    ++p;
                    ++count;
                }
                if (count == 0)
                    return std::nullopt;
            }
        }
        if (expect('Z')) {
            kind = DateTimeKind::Utc;
        } else if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
            const bool negative = text[p] == '-';
            ++p;
            int oh = 0, om = 0;
            if (!digits(2, oh))
                return std::nullopt;
            // The result is ignored because the colon is optional: "+0200" parses like "+02:00".
            expect(':');
            if (!digits(2, om) || oh > 23 || om > 59)
                return std::nullopt;
            offsetTicks = (oh * TimeSpan::TicksPerHour + om * TimeSpan::TicksPerMinute) * (negative ? -1 : 1);
            hasOffset = true;
        }
        if (p != text.size())
            return std::nullopt;
    }
    // Digits alone do not make a date, so ranges are checked before TicksOf. The fraction is kept
    // apart in ticks and stays below one second, hence the 0 for milliseconds.
    if (!ValidFields(year, month, day, hour, minute, second, 0))
        return std::nullopt;
    const std::int64_t ticks = TicksOf(year, month, day, hour, minute, second) + fraction;
    // Subtracting the offset gives UTC: 10:00+02:00 is 08:00Z. The result then takes the clock's
    // own offset, and the one in the text is not kept.
    if (hasOffset)
        return DateTime(ticks - offsetTicks, DateTimeKind::Utc).ToLocalTime();
    return DateTime(ticks, kind);
}

}  // namespace engine
