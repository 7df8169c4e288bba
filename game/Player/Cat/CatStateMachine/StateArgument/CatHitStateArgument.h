/*
 * Tells the hit state which body part was struck and whether to knock the cat down; the default is
 * the body without a knockdown.
 */
#pragma once

#include "game/Player/Cat/BodyPartType.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/IStateArgument.h"

namespace game::Cat {

// For CatHitState.
class CatHitStateArgument final : public IStateArgument {
public:
    CatHitStateArgument() = default;
    CatHitStateArgument(game::Cat::BodyPartType bodyPartType, bool knockdown)
        : BodyPartType(bodyPartType), Knockdown(knockdown) {}
    // The member has the same name as its type, so the type is written with its namespace. In
    // front of :: only types and namespaces are looked up, so BodyPartType::Body still finds the
    // enum.
    game::Cat::BodyPartType BodyPartType{BodyPartType::Body};
    bool Knockdown{false};
};

}  // namespace game::Cat
