#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/di/ITickable.h"

namespace game::Core::Services::Timers {

// A countdown in whole milliseconds, ticked every frame while running. Each tick takes the frame time
// in milliseconds, truncated (so at 60 frames per second a second lasts 62.5 frames' worth of 16 ms).
// When it reaches zero it stops, tells its time-is-up listeners once, and its progress listeners 0.
class Timer final : public engine::ITickable {
public:
    explicit Timer(std::int64_t seconds);
    explicit Timer(engine::DateTime instant);

    // Length and time left become `seconds` x 1000 ms; the running state is unchanged.
    void SetupTime(std::int64_t seconds);
    // Length and time left become the whole milliseconds from now (UTC) to `instant`.
    void SetupTime(engine::DateTime instant);

    void Tick() override;
    void Start();
    void Stop(bool silent = true);
    // Time left back to the length; the running state is unchanged.
    void Reset();
    bool IsRunning() const { return _isRunning; }
    // Whole seconds left, rounded up.
    int TimeLeft() const;
    std::int64_t TimeLeftMilliseconds() const { return _timeLeft; }
    std::int64_t InitialTimeMilliseconds() const { return _initialTime; }

    engine::EventHandle AddOnTimeIsUpListener(std::function<void()> listener) {
        return _onTimeIsUp.Add(std::move(listener));
    }
    bool RemoveOnTimeIsUpListener(engine::EventHandle handle) { return _onTimeIsUp.Remove(handle); }
    engine::EventHandle AddOnProgressListener(std::function<void(float)> listener) {
        return _onProgress.Add(std::move(listener));
    }
    bool RemoveOnProgressListener(engine::EventHandle handle) { return _onProgress.Remove(handle); }
    engine::EventHandle AddOnStopListener(std::function<void()> listener) {
        return _onStop.Add(std::move(listener));
    }
    bool RemoveOnStopListener(engine::EventHandle handle) { return _onStop.Remove(handle); }

    template <class C, class M>
    requires std::is_member_function_pointer_v<M> engine::EventHandle AddOnTimeIsUpListener(C* object,
                                                                                            M method) {
        return _onTimeIsUp.Add(object, method);
    }
    template <class C, class M>
    requires std::is_member_function_pointer_v<M>
    bool RemoveOnTimeIsUpListener(C* object, M method) { return _onTimeIsUp.Remove(object, method); }

private:
    std::int64_t _initialTime = 0;
    std::int64_t _timeLeft = 0;
    bool _isRunning = false;
    engine::Event<> _onTimeIsUp;
    engine::Event<float> _onProgress;
    engine::Event<> _onStop;
};

}  // namespace game::Core::Services::Timers
