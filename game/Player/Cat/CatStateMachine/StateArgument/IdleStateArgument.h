#pragma once

#include "game/Player/Cat/CatStateMachine/StateArgument/IStateArgument.h"

namespace game::Cat {

// For CatIdleState: play the forced idle animation.
class IdleStateArgument final : public IStateArgument {
public:
    IdleStateArgument() = default;
    explicit IdleStateArgument(bool force) : Force(force) {}
    bool Force{false};
};

}  // namespace game::Cat
