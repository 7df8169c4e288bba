#include "engine/platform/FrameClock.h"

namespace engine {

FrameClock::FrameClock(const IClock& start)
    : _utcTicks(start.UtcNow().Ticks()), _monotonic(start.MonotonicSeconds()), _offset(start.LocalOffset()) {}

DateTime FrameClock::UtcNow() const {
    return DateTime(_utcTicks.load(), DateTimeKind::Utc);
}

void FrameClock::Advance(double seconds) {
    _utcTicks += TimeSpan::FromSeconds(seconds).Ticks();
    _monotonic.store(_monotonic.load() + seconds);
}

}  // namespace engine
