#pragma once

#include "game/Player/Cat/CatStateMachine/StateChangeRequest/IStateChangeRequest.h"

namespace game::Cat {

// Enters the customization holding state.
class CatCustomizationRequest final : public IStateChangeRequest {
public:
};

}  // namespace game::Cat
