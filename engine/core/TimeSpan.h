/*
 * Represents a duration as one signed 64-bit tick count, so arithmetic and comparison are plain
 * integer operations. The factories convert a unit into ticks, and the Total getters convert the
 * whole span back as a double. The component getters instead split the span into parts, as a clock
 * display does.
 */
#pragma once

#include <compare>
#include <cstdint>

namespace engine {

// A duration in 100-nanosecond ticks.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 600'000'000;
    static constexpr std::int64_t TicksPerHour = 36'000'000'000;
    static constexpr std::int64_t TicksPerDay = 864'000'000'000;

    constexpr TimeSpan() = default;
    // Explicit, so that a bare number of seconds or milliseconds cannot slip in as ticks.
    constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}
    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    // Fractions are rounded to the nearest tick.
    static TimeSpan FromMilliseconds(double ms);
    static TimeSpan FromSeconds(double s);
    static TimeSpan FromMinutes(double m);
    static TimeSpan FromHours(double h);
    static TimeSpan FromDays(double d);

    constexpr std::int64_t Ticks() const { return _ticks; }
    // Total values carry the whole span with its fraction: 90 s is 1.5 total minutes, while
    // Minutes() and Seconds() give 1 and 30.
    constexpr double TotalMilliseconds() const { return static_cast<double>(_ticks) / TicksPerMillisecond; }
    constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
    constexpr double TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
    constexpr double TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
    constexpr double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
    // Components (truncated toward zero, sign of the span).
    constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    // The division drops smaller units and the remainder drops larger ones: 25 h gives Days 1 and
    // Hours 1. For a negative span the parts are negative or zero: -90 s gives Minutes -1 and
    // Seconds -30.
    constexpr int Hours() const { return static_cast<int>(_ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(_ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(_ticks / TicksPerMillisecond % 1000); }

    constexpr TimeSpan operator-() const { return TimeSpan(-_ticks); }
    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(a._ticks + b._ticks); }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return TimeSpan(a._ticks - b._ticks); }
    constexpr TimeSpan& operator+=(TimeSpan b) { return *this = *this + b; }
    constexpr TimeSpan& operator-=(TimeSpan b) { return *this = *this - b; }
    // Orders by tick count; defaulting it also supplies ==.
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

private:
    std::int64_t _ticks = 0;
};

}  // namespace engine
