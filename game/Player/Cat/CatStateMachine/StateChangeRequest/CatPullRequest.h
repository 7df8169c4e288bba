#pragma once

#include "game/Player/Cat/CatStateMachine/StateChangeRequest/IStateChangeRequest.h"

namespace game::Cat {

// The finger pulls the cat out of the petting area.
class CatPullRequest final : public IStateChangeRequest {
public:
};

}  // namespace game::Cat
