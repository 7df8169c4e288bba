#pragma once

#include <atomic>
#include <cstdint>

#include "engine/core/IClock.h"

namespace engine {

// A clock that moves with the frames: it starts at the time of `start` and moves only when Advance is
// called (a headless run advances it by its fixed frame time each frame, so times measured with the clock
// repeat from run to run whatever the machine's speed). Readable from any thread.
class FrameClock final : public IClock {
public:
    explicit FrameClock(const IClock& start);

    DateTime UtcNow() const override;
    TimeSpan LocalOffset() const override { return _offset; }
    double MonotonicSeconds() const override { return _monotonic.load(); }

    void Advance(double seconds);

private:
    std::atomic<std::int64_t> _utcTicks;
    std::atomic<double> _monotonic;
    TimeSpan _offset;
};

}  // namespace engine
