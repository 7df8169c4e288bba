#pragma once

#include "engine/core/TimeSpan.h"

namespace game::Properties {

// A modifier with a rate, in level units per second of real time (negative drains).
class IModifierByTime {
public:
    virtual ~IModifierByTime() = default;
    virtual float DiffBySecond() const = 0;
    // Applies the rate over `interval` at once.
    virtual void ModifyByTimeInterval(engine::TimeSpan interval) = 0;
};

}  // namespace game::Properties
