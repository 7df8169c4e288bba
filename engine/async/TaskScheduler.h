#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/async/WaitNode.h"

namespace engine {

// Resumes the waits of tasks (Wait.h) at their points of the frame loop. The Runtime's player loop
// drives the current scheduler: BeginFrame after the time advance, FixedStep after each physics step,
// Update after the components' Update, EndOfFrame at the end of the frame. Tests may make their own,
// install it with Scope and drive it with chosen frame times.
//
// Timing rules:
// - Update-point waits (delays, frames, conditions) never end in the frame they start: they are first
//   checked at the Update point of the next frame. Delay(0) and WaitUntil(already true) take one frame.
// - A delay of s seconds ends at the first Update point where the frame times summed since the frame
//   it started reach s (within 1e-5 s, so that 3 frames of 0.1 s end a 0.3 s delay). Scaled delays sum
//   DeltaTime, unscaled ones UnscaledDeltaTime; real-time delays read the engine clock's
//   monotonic time (a FakeClock in tests).
// - EndOfFrame waits end at the end of the current frame; NextFixedUpdate waits after the next physics
//   step. Waits started while their point is running wait for its next run.
// - Waits end in the order they started; a cancelled wait leaves at once (inside Cancel()).
// Shutting down (CancelAll: the Runtime's scheduler at the start of Runtime::Shutdown, before any object
// is destroyed; any scheduler when it is destroyed) cancels every pending wait, as its token would: the
// routines resume with OperationCanceled, unwind and free their frames while the objects and services
// they use still exist. A wait started from then on (by an OnDestroy, say) is cancelled at once.
class TaskScheduler {
public:
    TaskScheduler();
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // The scheduler waits register with: the innermost Scope's, else the current Runtime's. Throws
    // std::logic_error when there is neither.
    static TaskScheduler& Current();

    // Makes `scheduler` current for its lifetime.
    class Scope {
    public:
        explicit Scope(TaskScheduler& scheduler);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        TaskScheduler* _previous;
    };

    // Seconds of a monotonic clock for real-time delays (default: Clock::MonotonicSeconds()).
    void SetRealtimeSource(std::function<double()> secondsNow);

    void BeginFrame(float deltaTime, float unscaledDeltaTime);
    void FixedStep();
    void Update();
    void EndOfFrame();
    // One whole frame with the same scaled and unscaled time (for tests).
    void RunFrame(float deltaTime);

    std::uint64_t FrameNumber() const { return _frame; }
    double ScaledTime() const { return _scaledTime; }
    double UnscaledTime() const { return _unscaledTime; }
    double RealtimeNow() const;
    std::size_t PendingCount() const;

    // Cancels every pending wait (see above) and every later one. Idempotent.
    void CancelAll();
    bool IsClosed() const { return _closed; }

    // For Wait: register and withdraw a node. Add gives false (and registers nothing) once closed.
    bool Add(async_detail::WaitNode& node);
    void Remove(async_detail::WaitNode& node);

private:
    class PassGuard;
    using List = std::vector<async_detail::WaitNode*>;
    List& ListOf(const async_detail::WaitNode& node);
    static void Compact(List& list, std::size_t& holes);
    void RunAll(List& list, std::size_t& holes);

    List _update, _endOfFrame, _fixed;
    std::size_t _updateHoles = 0, _endHoles = 0, _fixedHoles = 0;
    std::uint64_t _frame = 0;
    double _scaledTime = 0;
    double _unscaledTime = 0;
    std::function<double()> _realtime;
    bool _inPass = false;
    bool _closed = false;
};

}  // namespace engine
