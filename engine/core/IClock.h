#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"

namespace engine {

// The source of wall and monotonic time. Replace it in tests (FakeClock, Clock::SetCurrent).
class IClock {
public:
    virtual ~IClock() = default;
    // Current UTC instant (kind Utc).
    virtual DateTime UtcNow() const = 0;
    // Offset of local time from UTC now (local = UTC + offset).
    virtual TimeSpan LocalOffset() const = 0;
    // Seconds on a clock that never goes back; its origin is arbitrary.
    virtual double MonotonicSeconds() const = 0;
};

}  // namespace engine
