/*
 * Carries one transform reference in an interaction's argument list. The reference is const, but
 * the transform it refers to can still change.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Player/CatInteractionService/IInteractionArgument.h"

namespace game::CatInteractionService::Arguments {

class TransformInteractionArgument final : public IInteractionArgument {
public:
    explicit TransformInteractionArgument(engine::Ref<engine::Transform> argument)
        : Argument(std::move(argument)) {}
    const engine::Ref<engine::Transform> Argument;
};

}  // namespace game::CatInteractionService::Arguments
