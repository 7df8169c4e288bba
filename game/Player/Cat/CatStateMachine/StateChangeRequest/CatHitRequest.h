#pragma once

#include "game/Player/Cat/BodyPartType.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/IStateChangeRequest.h"

namespace game::Cat {

// A counted tap on a body part.
class CatHitRequest final : public IStateChangeRequest {
public:
    CatHitRequest() = default;
    CatHitRequest(BodyPartType bodypart, bool knockdown) : BodyPart(bodypart), Knockdown(knockdown) {}
    BodyPartType BodyPart{BodyPartType::Body};
    bool Knockdown{false};
};

}  // namespace game::Cat
