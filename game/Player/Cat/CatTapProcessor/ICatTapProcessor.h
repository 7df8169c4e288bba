#pragma once

#include "engine/core/Event.h"
#include "game/Player/Cat/BodyPartType.h"

namespace game::Cat {

// Counts hits on the cat and decides when one knocks it down.
class ICatTapProcessor {
public:
    virtual ~ICatTapProcessor() = default;

    // Raised for every counted hit with the body part and whether it knocks the cat down.
    virtual engine::Event<BodyPartType, bool>& OnHit() = 0;
    virtual void ProcessHit(BodyPartType bodyPart) = 0;
    virtual void ResetHits() = 0;
};

}  // namespace game::Cat
