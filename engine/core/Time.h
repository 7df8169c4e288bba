#pragma once

#include <cstdint>

namespace engine {

// Frame time of the current Runtime (all zero / defaults when there is none). Seconds.
//
// Each frame starts by advancing time: the unscaled delta is the frame's time (Runtime::Frame),
// DeltaTime = min(unscaled, MaximumDeltaTime) * TimeScale. Fixed steps of FixedDeltaTime (0.02 s by
// default) run while the fixed clock lags the scaled clock. Inside FixedUpdate (components and hooks)
// DeltaTime() returns FixedDeltaTime() and TimeSinceStart() the fixed clock.
// The target frame rate is an Application setting (Application::SetTargetFrameRate).
class Time {
public:
    // Scaled seconds of this frame (or of the fixed step, inside FixedUpdate).
    static float DeltaTime() noexcept;
    static float UnscaledDeltaTime() noexcept;
    static float TimeScale() noexcept;
    // Negative values count as 0.
    static void SetTimeScale(float scale) noexcept;
    static float FixedDeltaTime() noexcept;
    // Values <= 0 are refused.
    static void SetFixedDeltaTime(float seconds) noexcept;
    // Upper bound of one frame's (unscaled) time before scaling; 1/3 s by default.
    static float MaximumDeltaTime() noexcept;
    static void SetMaximumDeltaTime(float seconds) noexcept;
    // Frames begun so far: 1 during the first frame, 0 before it.
    static std::int64_t FrameCount() noexcept;
    // Scaled seconds since the start (the fixed clock inside FixedUpdate).
    static double TimeSinceStart() noexcept;
    static double UnscaledTime() noexcept;
    static double FixedTime() noexcept;
    // Wall seconds since the Runtime was made, from the clock's monotonic time (not frame based).
    static double RealtimeSinceStartup() noexcept;
    static bool InFixedTimeStep() noexcept;
};

}  // namespace engine
