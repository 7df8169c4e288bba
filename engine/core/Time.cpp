/*
 * Serves frame time from the TimeState of the current Runtime and stores nothing itself. Accessors
 * look the Runtime up on each call, so values follow whichever one is current. Without a Runtime
 * the getters return defaults and the setters do nothing.
 */
#include "engine/core/Time.h"

#include "engine/core/Clock.h"
#include "engine/core/RuntimeImpl.h"

namespace engine {

namespace {
TimeState* T() noexcept {
    RuntimeImpl* rt = RuntimeImpl::Current();
    return rt ? &rt->time : nullptr;
}
}  // namespace

float Time::DeltaTime() noexcept {
    return T() ? T()->deltaTime : 0.0f;
}
float Time::UnscaledDeltaTime() noexcept {
    return T() ? T()->unscaledDeltaTime : 0.0f;
}
float Time::TimeScale() noexcept {
    return T() ? T()->timeScale : 1.0f;
}
void Time::SetTimeScale(float scale) noexcept {
    // A negative or NaN scale fails the comparison and is stored as 0, which freezes scaled time.
    if (T())
        T()->timeScale = scale > 0 ? scale : 0.0f;
}
float Time::FixedDeltaTime() noexcept {
    return T() ? T()->fixedDeltaTime : 0.02f;
}
void Time::SetFixedDeltaTime(float seconds) noexcept {
    // NaN is refused too. With a step of 0 the fixed clock could never catch up with the scaled
    // clock.
    if (T() && seconds > 0)
        T()->fixedDeltaTime = seconds;
}
float Time::MaximumDeltaTime() noexcept {
    return T() ? T()->maximumDeltaTime : 1.0f / 3.0f;
}
void Time::SetMaximumDeltaTime(float seconds) noexcept {
    if (T() && seconds > 0)
        T()->maximumDeltaTime = seconds;
}
std::int64_t Time::FrameCount() noexcept {
    return T() ? T()->frameCount : 0;
}
double Time::TimeSinceStart() noexcept {
    if (!T())
        return 0;
    return T()->inFixedStep ? T()->fixedTime : T()->time;
}
double Time::UnscaledTime() noexcept {
    return T() ? T()->unscaledTime : 0;
}
double Time::FixedTime() noexcept {
    return T() ? T()->fixedTime : 0;
}
double Time::RealtimeSinceStartup() noexcept {
    if (!T())
        return 0;
    return Clock::MonotonicSeconds() - T()->startMonotonic;
}
bool Time::InFixedTimeStep() noexcept {
    return T() && T()->inFixedStep;
}

}  // namespace engine
