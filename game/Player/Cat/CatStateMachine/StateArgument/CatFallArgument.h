/*
 * Hands the falling state its velocity; the constructor is explicit, so a bare vector does not
 * turn into a state argument unnoticed.
 */
#pragma once

#include "engine/math/Vector3.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/IStateArgument.h"

namespace game::Cat {

// For CatFallState: the throw speed.
class CatFallArgument final : public IStateArgument {
public:
    CatFallArgument() = default;
    explicit CatFallArgument(engine::Vector3 velocity) : Velocity(velocity) {}
    engine::Vector3 Velocity{};
};

}  // namespace game::Cat
