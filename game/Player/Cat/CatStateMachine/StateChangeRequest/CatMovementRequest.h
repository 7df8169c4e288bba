#pragma once

#include "game/Player/Cat/CatStateMachine/StateChangeRequest/IStateChangeRequest.h"

namespace game::Cat {

// The walk moves the cat.
class CatMovementRequest final : public IStateChangeRequest {
public:
};

}  // namespace game::Cat
