#pragma once

#include "engine/core/IClock.h"

namespace engine {

// The machine's clocks: system time, the zone offset of the C library, steady time.
class SystemClock final : public IClock {
public:
    DateTime UtcNow() const override;
    TimeSpan LocalOffset() const override;
    double MonotonicSeconds() const override;
};

}  // namespace engine
