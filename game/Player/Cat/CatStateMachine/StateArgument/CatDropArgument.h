/*
 * Tells the drop state which way the cat drops, left, right or middle; made without a direction it
 * means the middle.
 */
#pragma once

#include "game/Player/Cat/CatStateMachine/StateArgument/CatDropDirection.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/IStateArgument.h"

namespace game::Cat {

// For CatDropState.
class CatDropArgument final : public IStateArgument {
public:
    CatDropArgument() = default;
    explicit CatDropArgument(CatDropDirection direction) : Direction(direction) {}
    CatDropDirection Direction{CatDropDirection::Middle};
};

}  // namespace game::Cat
