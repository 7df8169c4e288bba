#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "game/Player/Cat/BodyPartType.h"
#include "game/Player/Cat/Services/CatAnimation.h"

namespace game::Cat {

class CatAnimationService;

// Picks hit and knockdown animations by body part, never the same one twice in a row for a part.
// The tables have Head and Body rows; every other part (hands, feet) plays the Body row.
class AnimationRandomizer final : public engine::Uses<CatAnimationService> {
    ENGINE_TYPE_NAME(AnimationRandomizer)

public:
    explicit AnimationRandomizer();

    void SetRandomAnimation(BodyPartType bodyPart, bool knockdown);
    void PlayRandomHitAnimation(BodyPartType bodyPart) { SetRandomAnimation(bodyPart, false); }
    void PlayRandomKnockdownAnimation(BodyPartType bodyPart) { SetRandomAnimation(bodyPart, true); }

    // The row a body part plays: Head for the head, Body for every other part.
    static BodyPartType TableRow(BodyPartType bodyPart);

private:
    using Table = std::unordered_map<BodyPartType, std::vector<CatAnimation>>;
    using Shown = std::unordered_map<BodyPartType, int>;

    Table _hitAnimations;
    Table _knockdownAnimations;
    Shown _hitIndexShown;
    Shown _knockdownIndexShown;
};

}  // namespace game::Cat
