/*
 * Counts down by frame time and reports through events. Setup fixes length and time left without
 * starting; after Start each tick lowers the time left until it reaches zero. The clock is read
 * only when an instant is set, so later clock changes do not move a running countdown.
 */
#include "game/Core/Services/Timers/Timer.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"

namespace game::Core::Services::Timers {

namespace {

// The frame's milliseconds as a float, truncated; a frame time that is not a finite number counts 0.
std::int64_t FrameMilliseconds() {
    const float ms = engine::Time::DeltaTime() * 1000.0f;
    if (!std::isfinite(ms) || ms <= 0.0f) {
        return 0;
    }
    return static_cast<std::int64_t>(ms);
}

}  // namespace

Timer::Timer(std::int64_t seconds) {
    SetupTime(seconds);
}

Timer::Timer(engine::DateTime instant) {
    SetupTime(instant);
}

void Timer::SetupTime(std::int64_t seconds) {
    constexpr std::int64_t LIMIT = std::numeric_limits<std::int64_t>::max() / 1000;
    // Clamped before the multiplication, which would otherwise overflow.
    const std::int64_t clamped = seconds > LIMIT ? LIMIT : (seconds < -LIMIT ? -LIMIT : seconds);
    _initialTime = clamped * 1000;
    _timeLeft = _initialTime;
}

void Timer::SetupTime(engine::DateTime instant) {
    // A past instant gives a negative length, and once started such a timer ends on its first
    // tick.
    const engine::TimeSpan span = instant.ToUniversalTime() - engine::DateTime::UtcNow();
    _initialTime = span.Ticks() / engine::TimeSpan::TicksPerMillisecond;
    _timeLeft = _initialTime;
}

void Timer::Tick() {
    if (!_isRunning) {
        return;
    }
    _timeLeft -= FrameMilliseconds();
    if (_timeLeft <= 0) {
        _timeLeft = 0;
        // Cleared before the event, so a listener may set a new time and call Start; the progress
        // below then reports the new values.
        _isRunning = false;
        _onTimeIsUp.Raise();
    }
    const float progress =
        _initialTime == 0 ? 0.0f : static_cast<float>(_timeLeft) / static_cast<float>(_initialTime);
    _onProgress.Raise(progress);
}

void Timer::Start() {
    _isRunning = true;
}

void Timer::Stop(bool silent) {
    _isRunning = false;
    if (!silent) {
        _onStop.Raise();
    }
}

void Timer::Reset() {
    _timeLeft = _initialTime;
}

int Timer::TimeLeft() const {
    // 2001 ms gives 3 and 1 ms gives 1, so 0 is not shown early.
    const float seconds = std::ceil(static_cast<float>(_timeLeft) / 1000.0f);
    if (!(seconds < static_cast<float>(std::numeric_limits<int>::max()))) {
        return std::numeric_limits<int>::max();
    }
    if (seconds < static_cast<float>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(seconds);
}

}  // namespace game::Core::Services::Timers
