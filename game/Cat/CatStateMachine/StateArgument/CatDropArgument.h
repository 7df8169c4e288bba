/*
 * Carries a drop direction as a state argument; a default-built one means Middle, and explicit
 * keeps a bare direction from converting silently.
 */
#pragma once

#include "game/Cat/CatStateMachine/StateArgument/CatDropDirection.h"
#include "game/Cat/CatStateMachine/StateArgument/IStateArgument.h"

namespace game::Cat {

// For CatDropState.
class CatDropArgument final : public IStateArgument {
public:
    CatDropArgument() = default;
    explicit CatDropArgument(CatDropDirection direction) : Direction(direction) {}
    CatDropDirection Direction{CatDropDirection::Middle};
};

}  // namespace game::Cat
