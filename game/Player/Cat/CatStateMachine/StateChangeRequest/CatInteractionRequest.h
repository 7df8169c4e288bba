#pragma once

#include "game/Player/Cat/CatStateMachine/StateChangeRequest/IStateChangeRequest.h"

namespace game::Cat {

// A scripted interaction of the world takes the cat.
class CatInteractionRequest final : public IStateChangeRequest {
public:
};

}  // namespace game::Cat
