#pragma once

#include "engine/math/Vector3.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/IStateChangeRequest.h"

namespace game::Cat {

// Drops the cat with a speed; subclasses count as the same request.
class CatFallRequest : public IStateChangeRequest {
public:
    CatFallRequest() = default;
    explicit CatFallRequest(engine::Vector3 velocity) : Velocity(velocity) {}
    engine::Vector3 Velocity{};
};

}  // namespace game::Cat
