#pragma once

#include "engine/async/Task.h"
#include "engine/math/Vector3.h"

namespace game::WashingZone {

// A tool the washing picker drags: a soap or the washer.
class IWashingMovableItem {
public:
    virtual ~IWashingMovableItem() = default;
    // Whether it may be picked now.
    virtual bool CheckPickOpportunity() = 0;
    virtual void Pick() = 0;
    virtual void MovePosition(const engine::Vector3& position) = 0;
    // Goes back to its place by itself (fire and forget).
    virtual engine::Task<> Release() = 0;
    virtual engine::Vector3 GetPosition() = 0;
};

}  // namespace game::WashingZone
