#pragma once

#include <string>
#include <utility>

#include "engine/core/TypeName.h"

namespace game::Core::Signals {

// A countdown made by the timers service ran out.
struct TimerExpiredSignal {
    ENGINE_TYPE_NAME(TimerExpiredSignal)
    std::string key;

    explicit TimerExpiredSignal(std::string timerKey) : key(std::move(timerKey)) {}
};

}  // namespace game::Core::Signals
