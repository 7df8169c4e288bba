/*
 * Turns frame time into a position on a tween's timeline and decides when the tween ends. Advance
 * adds the frame's time to a running total and passes it to GoTo, which waits out the delay, runs
 * Startup once, and gives Render a loop number and a time within that loop. Natural ends, kills
 * and abandonment meet in End, which runs the callbacks and resumes awaiters. User code may call
 * back into the same tween, so GoTo, Advance and Kill test _active again afterwards.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine::tween_detail {

namespace {
constexpr double INF = std::numeric_limits<double>::infinity();
}

TweenCore::TweenCore() = default;

TweenCore::~TweenCore() = default;

void TweenCore::SetLink(const Object& owner) {
    _link = Ref<Object>(const_cast<Object*>(&owner));
    _hasLink = true;
}

bool TweenCore::IsInfinite() const {
    // Looping forever over no time would have no end to reach: with duration 0 such a tween counts
    // as finite, plays a single loop and ends.
    return loops < 0 && LoopDuration() > 0;
}

double TweenCore::LoopDuration() const {
    if (_started)
        return std::max(0.0, StartedDuration());
    return speedBased ? INF : std::max(0.0f, duration);
}

double TweenCore::FullDuration() const {
    const double d = LoopDuration();
    if (IsInfinite())
        return INF;
    return std::max(0.0f, delay) + d * std::max(1, loops);
}

float TweenCore::Progress(std::int64_t loop, double localTime, float& offset) const {
    const double d = LoopDuration();
    double u = d > 0 ? localTime / d : 1.0;
    if (loopType == LoopType::Yoyo && loop % 2 == 1)
        u = 1.0 - u;
    offset = loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    return EvaluateEase(ease, static_cast<float>(u), overshoot);
}

void TweenCore::GoTo(double time) {
    if (!_active)
        return;
    time = std::max(0.0, time);
    if (!_started) {
        if (time + TIME_TOLERANCE < delay) {
            _lastTime = time;
            return;
        }
        _started = true;
        Startup();
    }
    // Clamped after Startup, since a speed-based tween has an infinite duration until then; this
    // also brings the INF passed by Kill(true) back to a finite end.
    time = std::min(time, FullDuration());
    const double p = std::max(0.0, time - delay);
    const double d = LoopDuration();
    const bool infinite = IsInfinite();
    const std::int64_t count = infinite ? 0 : std::max(1, loops);
    std::int64_t loop = 0;
    double local = 0;
    bool atEnd = false;
    if (d <= 0) {
        loop = count - 1;
        atEnd = true;
    } else {
        // Three updates of 0.1f add up to about 0.3000000045, just short of 0.3f at about
        // 0.3000000119; the tolerance lets them count as a whole loop.
        const double n = std::floor((p + TIME_TOLERANCE) / d);
        if (!infinite && n >= static_cast<double>(count)) {
            loop = count - 1;
            local = d;
            atEnd = true;
        } else {
            loop = static_cast<std::int64_t>(n);
            // The tolerance may have raised n, leaving p - n * d slightly below zero.
            local = std::clamp(p - n * d, 0.0, d);
        }
    }
    Render(loop, local);
    _lastTime = time;
    Invoke(onUpdate, "OnUpdate");
    if (!_active)
        return;
    if (!atEnd) {
        // Moving back from the end re-arms OnComplete for the next arrival.
        _completed = false;
    } else if (!_completed) {
        _completed = true;
        Invoke(onComplete, "OnComplete");
    }
}

bool TweenCore::Advance(double dt) {
    if (!_active)
        return false;
    if (!LinkAlive()) {
        KillQuietly();
        return false;
    }
    _elapsed += dt;
    try {
        GoTo(_elapsed);
    } catch (...) {
        Log::Exception(std::current_exception(), "Exception in a tween update");
        if (_active)
            End(false);
        return false;
    }
    if (!_active)
        return false;
    if (!IsInfinite() && _elapsed + TIME_TOLERANCE >= FullDuration()) {
        End(false);
        return false;
    }
    return true;
}

void TweenCore::Kill(bool complete) {
    if (!_active)
        return;
    if (!LinkAlive()) {
        KillQuietly();
        return;
    }
    if (complete && !IsInfinite()) {
        try {
            GoTo(INF);
        } catch (...) {
            Log::Exception(std::current_exception(), "Exception in a tween update");
        }
        if (!_active)
            return;
    }
    End(false);
}

void TweenCore::KillQuietly() {
    if (_active)
        End(true);
}

void TweenCore::Abandon() {
    if (!_active)
        return;
    // Set before End, because the awaiters resumed there read it to report cancellation.
    _abandoned = true;
    End(true);
}

int TweenCore::KillTarget(const void* t, bool complete) {
    if (!_active || t == nullptr || t != target)
        return 0;
    Kill(complete);
    return 1;
}

void TweenCore::OnEnded(bool) {}

void TweenCore::End(bool quietly) {
    // Cleared first, so a Kill from OnKill or from a resumed awaiter returns at once instead of
    // ending the tween twice.
    _active = false;
    auto self = shared_from_this();  // callbacks and awaiters may drop the last handle
    OnEnded(quietly);
    if (!quietly)
        Invoke(onKill, "OnKill");
    auto waiters = std::move(_waiters);
    _waiters.clear();
    for (auto h : waiters)
        h.resume();
}

void TweenCore::Invoke(const std::function<void()>& callback, const char* what) const {
    if (!callback)
        return;
    try {
        callback();
    } catch (...) {
        Log::Exception(std::current_exception(), std::string("Exception in a tween's ") + what + " callback");
    }
}

}  // namespace engine::tween_detail
