#pragma once

#include "game/Player/Cat/CatStateMachine/StateChangeRequest/IStateChangeRequest.h"

namespace game::Cat {

// The finger strokes down the cat.
class CatPettingRequest final : public IStateChangeRequest {
public:
};

}  // namespace game::Cat
