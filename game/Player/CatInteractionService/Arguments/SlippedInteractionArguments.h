/*
 * Hands an interaction a callback that takes a world of detail down to one position. The callback
 * is fixed at construction and may be empty, so callers must allow for that.
 */
#pragma once

#include <functional>

#include "engine/math/Vector3.h"
#include "game/Player/CatInteractionService/IInteractionArgument.h"

namespace game::CatInteractionService::Arguments {

// Plays the fall particles at a position.
class SlippedInteractionArguments final : public IInteractionArgument {
public:
    using CastParticlesOperation = std::function<void(const engine::Vector3&)>;
    explicit SlippedInteractionArguments(CastParticlesOperation castFellParticles)
        : CastFellParticles(std::move(castFellParticles)) {}
    const CastParticlesOperation CastFellParticles;
};

}  // namespace game::CatInteractionService::Arguments
