#pragma once

#include <atomic>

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
    double MonotonicSeconds() const override { return _startMonotonic + _elapsed.load(); }

    void Advance(double seconds);

private:
    const DateTime _startUtc;
    const double _startMonotonic;
    const TimeSpan _offset;
    // Seconds advanced since the start; both times derive from it.
    std::atomic<double> _elapsed{0.0};
};

}  // namespace engine
