#pragma once

#include "game/Player/Cat/CatStateMachine/StateChangeRequest/IStateChangeRequest.h"

namespace game::Cat {

// The gameplay interaction state parks a walking cat.
class CatFinishMovementRequest final : public IStateChangeRequest {
public:
};

}  // namespace game::Cat
