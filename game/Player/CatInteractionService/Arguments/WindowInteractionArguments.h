/*
 * Hands an interaction the cat, a left and a right transform and a particle system. It only stores
 * references and starts nothing itself.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/CatInteractionService/IInteractionArgument.h"

namespace game::CatInteractionService::Arguments {

class WindowInteractionArguments final : public IInteractionArgument {
public:
    WindowInteractionArguments(engine::Ref<game::Cat::Cat> cat, engine::Ref<engine::Transform> leftPart,
                               engine::Ref<engine::Transform> rightPart,
                               engine::Ref<engine::ParticleSystem> windParticles)
        : Cat(std::move(cat)),
          LeftPart(std::move(leftPart)),
          RightPart(std::move(rightPart)),
          WindParticles(std::move(windParticles)) {}

    // These members are not const, so code holding the argument can reassign them; in a shared
    // argument list such a change is seen by every holder.
    engine::Ref<game::Cat::Cat> Cat;
    engine::Ref<engine::Transform> LeftPart;
    engine::Ref<engine::Transform> RightPart;
    engine::Ref<engine::ParticleSystem> WindParticles;
};

}  // namespace game::CatInteractionService::Arguments
