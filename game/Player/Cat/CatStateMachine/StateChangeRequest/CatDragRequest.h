#pragma once

#include "game/Player/Cat/CatStateMachine/StateChangeRequest/IStateChangeRequest.h"

namespace game::Cat {

// Declared for dragging; no state handles it.
class CatDragRequest final : public IStateChangeRequest {
public:
};

}  // namespace game::Cat
