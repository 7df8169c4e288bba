/*
 * Carries a pair of positions by value. Both are copied at construction and const, so later
 * changes to the caller's vectors do not reach the interaction that reads them.
 */
#pragma once

#include "engine/math/Vector3.h"
#include "game/Player/CatInteractionService/IInteractionArgument.h"

namespace game::CatInteractionService::Arguments {

class TVInteractionArgument final : public IInteractionArgument {
public:
    TVInteractionArgument(const engine::Vector3& interactionPosition, const engine::Vector3& defaultPosition)
        : InteractionPosition(interactionPosition), DefaultPosition(defaultPosition) {}
    const engine::Vector3 InteractionPosition;
    const engine::Vector3 DefaultPosition;
};

}  // namespace game::CatInteractionService::Arguments
