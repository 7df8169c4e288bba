#pragma once

#include "game/Player/Cat/CatStateMachine/StateChangeRequest/IStateChangeRequest.h"

namespace game::Cat {

// Back to idle; with Force the forced idle animation plays.
class CatResetStateRequest final : public IStateChangeRequest {
public:
    CatResetStateRequest() = default;
    explicit CatResetStateRequest(bool force) : Force(force) {}
    bool Force{false};
};

}  // namespace game::Cat
