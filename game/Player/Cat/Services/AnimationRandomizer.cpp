/*
 * Draws a random index from the hit or knockdown list of a body part's row, redraws while it
 * equals the last one drawn there, and hands the animation to CatAnimationService. Hits and
 * knockdowns remember their last index separately.
 */
#include "game/Player/Cat/Services/AnimationRandomizer.h"

#include "engine/core/Random.h"
#include "game/Player/Cat/Services/CatAnimationService.h"

namespace game::Cat {

AnimationRandomizer::AnimationRandomizer()
    : _hitAnimations{{BodyPartType::Body,
                      {CatAnimation::HIT_BODY_1, CatAnimation::HIT_BODY_2, CatAnimation::HIT_BODY_3}},
                     {BodyPartType::Head,
                      {CatAnimation::HIT_HEAD_1, CatAnimation::HIT_HEAD_2, CatAnimation::HIT_HEAD_3}}},
      _knockdownAnimations{{BodyPartType::Body, {CatAnimation::FALL_BODY_1, CatAnimation::FALL_BODY_2}},
                           {BodyPartType::Head, {CatAnimation::FALL_HEAD_1, CatAnimation::FALL_HEAD_2}}},
      _hitIndexShown{{BodyPartType::Body, 0}, {BodyPartType::Head, 0}},
      _knockdownIndexShown{{BodyPartType::Body, 0}, {BodyPartType::Head, 0}} {}

// Folding the other parts into Body keeps the at lookups below from missing, since the tables hold
// just these two rows.
BodyPartType AnimationRandomizer::TableRow(BodyPartType bodyPart) {
    return bodyPart == BodyPartType::Head ? BodyPartType::Head : BodyPartType::Body;
}

void AnimationRandomizer::SetRandomAnimation(BodyPartType bodyPart, bool knockdown) {
    const BodyPartType row = TableRow(bodyPart);
    const std::vector<CatAnimation>& list = (knockdown ? _knockdownAnimations : _hitAnimations).at(row);
    int& shown = (knockdown ? _knockdownIndexShown : _hitIndexShown).at(row);
    const int count = static_cast<int>(list.size());
    int index = engine::Random::Range(0, count);
    // Indices start at 0, so the first body hit is HIT_BODY_2 or HIT_BODY_3, and two-entry
    // knockdown lists alternate, starting with the second. The count check keeps a one-entry list
    // from looping forever.
    while (count > 1 && index == shown) {
        index = engine::Random::Range(0, count);
    }
    shown = index;
    Get<CatAnimationService>()->SetCatAnimation(list[static_cast<std::size_t>(index)], false).Forget();
}

}  // namespace game::Cat
