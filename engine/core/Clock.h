#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/IClock.h"

namespace engine {

// The process-wide clock (a SystemClock unless replaced).
class Clock {
public:
    static const IClock& Current();
    // Replaces the clock; null restores the system clock. Returns the previous one.
    static std::shared_ptr<IClock> SetCurrent(std::shared_ptr<IClock> clock);

    static DateTime UtcNow() { return Current().UtcNow(); }
    // Local time now (kind Local).
    static DateTime Now();
    static TimeSpan LocalOffset() { return Current().LocalOffset(); }
    static double MonotonicSeconds() { return Current().MonotonicSeconds(); }
    static std::int64_t UtcNowUnixMilliseconds() { return UtcNow().ToUnixMilliseconds(); }
};

}  // namespace engine
