#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Player/CatInteractionService/IInteractionArgument.h"

namespace game::CatInteractionService::Arguments {

// The points the cat is blown along; the last one is the exit.
class PipeInteractionArguments final : public IInteractionArgument {
public:
    std::vector<engine::Ref<engine::Transform>> Path;
};

}  // namespace game::CatInteractionService::Arguments
