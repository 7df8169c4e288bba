/*
 * Carries one vector by value in an interaction's argument list, independent of the caller's
 * variable after construction.
 */
#pragma once

#include "engine/math/Vector3.h"
#include "game/Player/CatInteractionService/IInteractionArgument.h"

namespace game::CatInteractionService::Arguments {

class Vector3InteractionArgument final : public IInteractionArgument {
public:
    explicit Vector3InteractionArgument(const engine::Vector3& vector) : Vector3(vector) {}
    const engine::Vector3 Vector3;
};

}  // namespace game::CatInteractionService::Arguments
