/*
 * Turns fractional counts of a unit into whole ticks through one shared helper, which saturates at
 * the int64 limits and maps NaN to zero.
 */
#include "engine/core/TimeSpan.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {
TimeSpan FromUnits(double value, std::int64_t ticksPerUnit) {
    // 1.5 s times 10,000,000 gives 15,000,000 ticks.
    const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    if (std::isnan(ticks))
        return TimeSpan(0);
    // Slightly below the int64 maximum of about 9.223e18, because casting a double outside the
    // integer's range is undefined behaviour.
    constexpr double limit = 9.2e18;
    if (ticks >= limit)
        return TimeSpan(std::numeric_limits<std::int64_t>::max());
    if (ticks <= -limit)
        return TimeSpan(std::numeric_limits<std::int64_t>::min());
    return TimeSpan(static_cast<std::int64_t>(ticks));
}
}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double ms) {
    return FromUnits(ms, TicksPerMillisecond);
}
TimeSpan TimeSpan::FromSeconds(double s) {
    return FromUnits(s, TicksPerSecond);
}
TimeSpan TimeSpan::FromMinutes(double m) {
    return FromUnits(m, TicksPerMinute);
}
TimeSpan TimeSpan::FromHours(double h) {
    return FromUnits(h, TicksPerHour);
}
TimeSpan TimeSpan::FromDays(double d) {
    return FromUnits(d, TicksPerDay);
}

}  // namespace engine
