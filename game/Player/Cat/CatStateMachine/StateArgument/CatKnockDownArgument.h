/*
 * Tells the knockdown state which body part took the blow, with the body as the default when none
 * is given.
 */
#pragma once

#include "game/Player/Cat/BodyPartType.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/IStateArgument.h"

namespace game::Cat {

// For CatKnockdownState.
class CatKnockDownArgument final : public IStateArgument {
public:
    CatKnockDownArgument() = default;
    explicit CatKnockDownArgument(game::Cat::BodyPartType bodyPartType) : BodyPartType(bodyPartType) {}
    game::Cat::BodyPartType BodyPartType{BodyPartType::Body};
};

}  // namespace game::Cat
