#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

// The phases of one frame, in order. Runtime::Frame() runs:
//   1. Initialization: time advance (Time.h), then the Initialization hooks (platform input poll).
//   2. Start: pending Start() calls of components enabled before this phase began, in creation order,
//      then the Start hooks. Components enabled during this phase (e.g. created by a Start) start next
//      frame.
//   3. FixedUpdate, zero or more steps (Time::FixedDeltaTime() each, from an accumulator of scaled
//      time): per step, components' FixedUpdate, then the FixedUpdate hooks.
//   4. Update: components' Update, then the Update hooks.
//   5. LateUpdate: components' LateUpdate, then the LateUpdate hooks.
//   6. Render: the Render hooks.
//   7. EndOfFrame: the EndOfFrame hooks; then the deferred destructions of the frame (whole subtrees,
//      OnDisable/OnDestroy still run; repeated until none is left), then a queued scene load.
// Components run in creation order; only started, enabled and active ones get Update/LateUpdate/
// FixedUpdate. A component created during a frame gets its first Update on the next frame.
// Hooks of a phase run by ascending order, equal orders by registration; a hook added while its
// phase runs waits for the next run, a hook removed meanwhile does not run again.
// Every callback and hook is guarded: an exception is logged and the frame goes on.
enum class LoopPhase { Initialization, Start, FixedUpdate, Update, LateUpdate, Render, EndOfFrame };

// The hook orders the modules agree on (lower runs first).
struct LoopOrder {
    static constexpr int InputPoll = 100;          // Initialization
    static constexpr int PhysicsSimulate = 100;    // FixedUpdate
    static constexpr int PhysicsCallbacks = 110;   // FixedUpdate: contact and trigger callbacks
    static constexpr int TasksPhysicsStep = 200;   // FixedUpdate: tasks waiting for the next step
    static constexpr int RxFixedUpdate = 300;      // FixedUpdate: physics-step streams
    static constexpr int ContainerTick = 100;      // Update
    static constexpr int TaskContinuations = 200;  // Update: delays, next frame, conditions
    static constexpr int RxUpdate = 300;           // Update: per-frame streams
    static constexpr int Tweens = 400;             // Update
    static constexpr int ContainerLateTick = 100;  // LateUpdate
    static constexpr int RxLateUpdate = 300;       // LateUpdate
    static constexpr int LateTweens = 400;         // LateUpdate
    static constexpr int Render = 100;             // Render: cameras, UI, screenshots
    static constexpr int TasksEndOfFrame = 100;    // EndOfFrame
    static constexpr int Layout = 200;             // EndOfFrame: layout recalculation
};

namespace detail {
struct LoopState;
}

// A registration made by PlayerLoop::Add. Copyable; Remove() is safe after the loop is gone.
class LoopHookHandle {
public:
    LoopHookHandle() = default;
    // Unregisters the hook; returns false if it was not registered (any more).
    bool Remove();
    bool IsValid() const noexcept { return _id != 0; }

private:
    friend class PlayerLoop;
    LoopHookHandle(std::weak_ptr<detail::LoopState> loop, std::uint64_t id)
        : _loop(std::move(loop)), _id(id) {}
    std::weak_ptr<detail::LoopState> _loop;
    std::uint64_t _id = 0;
};

// The hooks other modules register on the frame (owned by the Runtime: Runtime::Current().Loop()).
class PlayerLoop {
public:
    PlayerLoop();
    ~PlayerLoop();
    PlayerLoop(const PlayerLoop&) = delete;
    PlayerLoop& operator=(const PlayerLoop&) = delete;

    // Registers `hook` to run every frame in `phase` (lower `order` first).
    LoopHookHandle Add(LoopPhase phase, int order, std::function<void()> hook);
    bool Remove(LoopHookHandle& handle) { return handle.Remove(); }
    std::size_t HookCount(LoopPhase phase) const;

    // Runs the hooks of one phase (called by the Runtime).
    void Run(LoopPhase phase);

private:
    std::shared_ptr<detail::LoopState> _state;
};

}  // namespace engine
