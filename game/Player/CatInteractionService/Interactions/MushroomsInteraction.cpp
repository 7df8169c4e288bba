/*
 * Runs a timed sequence on the cat: a short idle, a stun with particles and the enabling action,
 * then a shock, after which the run may end. Finish calls the disabling action and resets the
 * cat's state; Cancel stops the particles and then takes the same path, so poisoning is switched
 * off either way.
 */
#include "game/Player/CatInteractionService/Interactions/MushroomsInteraction.h"

#include <stdexcept>
#include <typeinfo>

#include "engine/async/Wait.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatInteractionRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatResetStateRequest.h"

namespace game::CatInteractionService::Interactions {

namespace {

// Throws for a null list, a missing index or an argument of another type; inside Start that faults
// the run.
std::shared_ptr<Arguments::ActionInteractionArgument> ActionAt(const InteractionArguments& arguments,
                                                               std::size_t index) {
    if (!arguments || index >= arguments->size()) {
        throw std::out_of_range("MushroomsInteraction: argument " + std::to_string(index) + " is missing");
    }
    auto action = std::dynamic_pointer_cast<Arguments::ActionInteractionArgument>((*arguments)[index]);
    if (!action) {
        throw std::bad_cast();
    }
    return action;
}

}  // namespace

engine::Task<> MushroomsInteraction::Start(const InteractionArguments& arguments,
                                           engine::CancellationToken token) {
    // Both arguments are checked before the cat is touched, so a bad list leaves its state and
    // animation as they were.
    _enablePoisoningActionArgument = ActionAt(arguments, 0);
    _disablePoisoningActionArgument = ActionAt(arguments, 1);
    _cat = &Get<Cat::ISpawnCatService>()->GetCat();
    auto animations = Get<Cat::ICatAnimationService>();
    _cat->StateChangeRequest(Cat::CatInteractionRequest{});
    animations->SetCatAnimation(Cat::CatAnimation::FORCE_IDLE).Forget();
    co_await engine::Delay(START_DELAY, token);

    animations->SetCatAnimation(Cat::CatAnimation::MUSHROOM_STUN).Forget();
    if (engine::ParticleSystem* particles = _cat ? _cat->PoisoningParticleSystem() : nullptr) {
        particles->Play();
    }
    if (_enablePoisoningActionArgument->Argument()) {
        _enablePoisoningActionArgument->Argument()();
    }
    // The constant is in milliseconds, while Delay takes seconds.
    co_await engine::Delay(MUSHROOM_STUN_EFFECT_DUTATION / 1000.0f, token);

    animations->SetCatAnimation(Cat::CatAnimation::MUSHROOM_SHOCK).Forget();
    // Not tied to the run: it only stops particles that are running or already stopped.
    engine::Tweens::DelayedCall(
        PARTICLES_STOP_DELAY,
        [cat = _cat] {
            // Captures the cat and not this, so the call does not depend on the interaction still
            // existing.
            if (engine::ParticleSystem* particles = cat ? cat->PoisoningParticleSystem() : nullptr) {
                particles->Stop();
            }
        },
        true);
    co_await engine::Delay(MUSHROOM_SHOCK_EFFECT_DUTATION / 1000.0f, token);
    // Reached only after the shock has been waited out.
    _waitUntil = true;
}

engine::Task<> MushroomsInteraction::Finish(const InteractionArguments&, engine::CancellationToken) {
    // Cancel can arrive after Start failed on its arguments, when this pointer and the cat are
    // still unset.
    if (_disablePoisoningActionArgument && _disablePoisoningActionArgument->Argument()) {
        _disablePoisoningActionArgument->Argument()();
    }
    if (_cat) {
        _cat->StateChangeRequest(Cat::CatResetStateRequest(false));
    }
    return engine::Task<>::Completed();
}

void MushroomsInteraction::Cancel(const InteractionArguments& arguments) {
    // Needed for a cancel during the stun, when the delayed stop is not yet scheduled.
    StopParticles();
    Finish(arguments, {}).Forget();
}

void MushroomsInteraction::StopParticles() {
    if (engine::ParticleSystem* particles = _cat ? _cat->PoisoningParticleSystem() : nullptr) {
        particles->Stop();
    }
}

}  // namespace game::CatInteractionService::Interactions
