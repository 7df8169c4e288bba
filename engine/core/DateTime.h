#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/TimeSpan.h"

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };

// An instant as 100-nanosecond ticks since 0001-01-01 00:00:00 (proleptic Gregorian calendar), with
// a kind telling whether the ticks count UTC or local (zone) time. The one place for conversions
// between Unix milliseconds, ticks (UTC and local) and ISO 8601 text. Local conversions use the
// current clock's offset (Clock.h). Comparisons and differences look at the ticks only.
class DateTime {
public:
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 end
    // The Unix milliseconds of MinValue and MaxValue.
    static constexpr std::int64_t MinUnixMilliseconds = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    static constexpr std::int64_t MaxUnixMilliseconds =
        (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;

    constexpr DateTime() = default;
    // Ticks are clamped to [0, MaxTicks].
    constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : _ticks(ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks)), _kind(kind) {}
    // A calendar date and time; out-of-range fields give MinValue.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    static constexpr DateTime MinValue() { return DateTime(0); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }

    // Now, from the current clock.
    static DateTime UtcNow();
    static DateTime Now();

    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }

    // UTC instant of a Unix time in milliseconds; beyond the range, MinValue or MaxValue.
    static DateTime FromUnixMilliseconds(std::int64_t ms);
    // Unix milliseconds of the instant (Local and Unspecified values are taken as local time).
    std::int64_t ToUnixMilliseconds() const;
    // Local and Unspecified values are taken as local time; Utc is returned as is.
    DateTime ToUniversalTime() const;
    // Utc values are shifted by the local offset; Local is returned as is; Unspecified taken as UTC.
    DateTime ToLocalTime() const;

    // "2024-03-01T12:30:05.25Z" (Utc), "...+02:00" (Local, current offset), no suffix (Unspecified).
    // The fraction is written only when non-zero, trailing zeros trimmed (up to 7 digits).
    std::string ToIso8601() const;
    // Parses "YYYY-MM-DD", "YYYY-MM-DDThh:mm[:ss[.fffffff]]" with an optional "Z" (Utc) or "+hh:mm"
    // / "-hh:mm" (converted to Local); a space may replace the 'T'. nullopt on anything else.
    static std::optional<DateTime> ParseIso8601(std::string_view text);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // 0 = Sunday ... 6 = Saturday.
    int DayOfWeek() const;
    // Midnight of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const;

    // Beyond the range, MinValue or MaxValue (of the same kind).
    DateTime Add(TimeSpan span) const {
        std::int64_t ticks = 0;
        if (__builtin_add_overflow(_ticks, span.Ticks(), &ticks)) {
            ticks = span.Ticks() < 0 ? 0 : MaxTicks;
        }
        return DateTime(ticks, _kind);
    }
    DateTime AddMilliseconds(double ms) const { return Add(TimeSpan::FromMilliseconds(ms)); }
    DateTime AddSeconds(double s) const { return Add(TimeSpan::FromSeconds(s)); }
    DateTime AddMinutes(double m) const { return Add(TimeSpan::FromMinutes(m)); }
    DateTime AddHours(double h) const { return Add(TimeSpan::FromHours(h)); }
    DateTime AddDays(double d) const { return Add(TimeSpan::FromDays(d)); }

    friend DateTime operator+(DateTime a, TimeSpan b) { return a.Add(b); }
    friend DateTime operator-(DateTime a, TimeSpan b) { return a.Add(-b); }
    friend constexpr TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a._ticks - b._ticks); }
    friend constexpr bool operator==(DateTime a, DateTime b) { return a._ticks == b._ticks; }
    friend constexpr auto operator<=>(DateTime a, DateTime b) { return a._ticks <=> b._ticks; }

private:
    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace engine
