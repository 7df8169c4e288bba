#pragma once

#include <memory>

#include "engine/core/IClock.h"

namespace engine {

// A clock that moves only when told to. Advance() moves wall and monotonic time together.
// Starts at 1970-01-01 UTC, offset 0. Install it with ClockOverride.
class FakeClock final : public IClock {
public:
    FakeClock() = default;
    explicit FakeClock(DateTime utcNow, TimeSpan localOffset = TimeSpan::Zero())
        : _utcNow(utcNow.Ticks(), DateTimeKind::Utc), _offset(localOffset) {}

    DateTime UtcNow() const override { return _utcNow; }
    TimeSpan LocalOffset() const override { return _offset; }
    double MonotonicSeconds() const override { return _monotonic; }

    void SetUtcNow(DateTime utcNow) { _utcNow = DateTime(utcNow.Ticks(), DateTimeKind::Utc); }
    void SetLocalOffset(TimeSpan offset) { _offset = offset; }
    void Advance(TimeSpan span) {
        _utcNow = _utcNow + span;
        _monotonic += span.TotalSeconds();
    }
    void AdvanceSeconds(double seconds) { Advance(TimeSpan::FromSeconds(seconds)); }

private:
    DateTime _utcNow{DateTime::UnixEpochTicks, DateTimeKind::Utc};
    TimeSpan _offset;
    double _monotonic = 0;
};

}  // namespace engine
