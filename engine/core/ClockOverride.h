#pragma once

#include <memory>
#include <utility>

#include "engine/core/Clock.h"

namespace engine {

// Makes `clock` the current clock while it lives (tests), then restores the previous one.
class ClockOverride {
public:
    explicit ClockOverride(std::shared_ptr<IClock> clock) : _previous(Clock::SetCurrent(std::move(clock))) {}
    ~ClockOverride() { Clock::SetCurrent(std::move(_previous)); }
    ClockOverride(const ClockOverride&) = delete;
    ClockOverride& operator=(const ClockOverride&) = delete;

private:
    std::shared_ptr<IClock> _previous;
};

}  // namespace engine
