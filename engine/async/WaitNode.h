#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {
class TaskScheduler;
}

namespace engine::async_detail {

// One pending wait, kept inside its awaiting coroutine's frame while it is registered.
struct WaitNode {
    enum class Kind : std::uint8_t { Scaled, Unscaled, Realtime, Frames, Until, EndOfFrame, FixedStep };

    Kind kind = Kind::Frames;
    bool canceled = false;
    std::uint32_t slot = 0;
    std::uint64_t frame = 0;  // the scheduler's frame when registered
    double target = 0;        // deadline on the kind's clock, or the frame to wake at
    std::function<bool()> predicate;
    std::exception_ptr error;  // thrown by the predicate
    std::coroutine_handle<> handle;
    TaskScheduler* scheduler = nullptr;  // null once done, or when the scheduler went away
};

}  // namespace engine::async_detail
