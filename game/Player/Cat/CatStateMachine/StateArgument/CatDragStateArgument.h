#pragma once

#include "engine/math/Vector3.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/IStateArgument.h"

namespace game::Cat {

// For CatDragState (which does not read it).
class CatDragStateArgument final : public IStateArgument {
public:
    CatDragStateArgument() = default;
    explicit CatDragStateArgument(engine::Vector3 pointerPosition) : PointerPosition(pointerPosition) {}
    engine::Vector3 PointerPosition{};
};

}  // namespace game::Cat
