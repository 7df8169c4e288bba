/*
 * Keeps the start times fixed and lets one atomic count of seconds carry all movement, so readers
 * on any thread see whole values.
 */
#include "engine/platform/FrameClock.h"

namespace engine {

FrameClock::FrameClock(const IClock& start)
    : _startUtc(start.UtcNow()), _startMonotonic(start.MonotonicSeconds()), _offset(start.LocalOffset()) {}

DateTime FrameClock::UtcNow() const {
    return _startUtc.AddSeconds(_elapsed.load());
}

void FrameClock::Advance(double seconds) {
    _elapsed.store(_elapsed.load() + seconds);
}

}  // namespace engine
