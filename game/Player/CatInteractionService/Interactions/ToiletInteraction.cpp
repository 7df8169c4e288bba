/*
 * Moves the cat to a seat, steps through a table of timed animations in a detached loop and
 * restores the cat afterwards. Start records the old position before moving the cat, and launches
 * the loop one end-of-frame wait later. Finish and Cancel share one ending that stops the loop;
 * only Finish also raises the need.
 */
#include "game/Player/CatInteractionService/Interactions/ToiletInteraction.h"

#include <typeinfo>

#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/Care/Properties/ToiletProperty.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/CatInteractionService/Arguments/ActionInteractionArgument.h"
#include "game/Player/CatInteractionService/Arguments/TransformInteractionArgument.h"

namespace game::CatInteractionService::Interactions {

using Cat::CatAnimation;

// Each step lasts duration times cycles: 2 s, 2 s, 1.85 s and 158.4 s, so steps begin at 0, 2, 4
// and 5.85 s. The 99 cycles make the last step outlast the 7.5 s run, so the table does not wrap
// within it.
ToiletInteraction::ToiletInteraction()
    : _animationSettings{{CatAnimation::TOILET, 1.0f, 2},
                         {CatAnimation::TOILET_2, 1.0f, 2},
                         {CatAnimation::TOILET_3, 1.85f, 1},
                         {CatAnimation::TOILET_1, 1.6f, 99}} {}

ToiletInteraction::~ToiletInteraction() {
    StopLoop();
}

engine::Task<> ToiletInteraction::Start(const InteractionArguments& arguments,
                                        engine::CancellationToken token) {
    const auto seat = ArgumentAt<Arguments::TransformInteractionArgument>(arguments, 0);
    // Checked before anything is recorded, so a run without a seat leaves _started false and the
    // ending does not move the cat.
    if (!seat) {
        throw std::bad_cast();
    }
    engine::Transform& transform = Get<Cat::ISpawnCatService>()->GetCat().GetTransform();
    _ragdollTransform = &transform;
    _startPosition = transform.Position();
    _started = true;
    // If the seat point no longer exists, the run goes on with the cat where it stands.
    if (const engine::Transform* point = seat->Argument.Get()) {
        transform.SetPosition(point->Position());
    }
    co_await engine::EndOfFrame(token);
    AnimationLoop().Forget();
    co_await engine::EndOfFrame(token);
}

engine::Task<> ToiletInteraction::AnimationLoop() {
    // Ends an earlier loop first, so that two loops never request animations in turn.
    StopLoop();
    _cts.emplace();
    const engine::CancellationToken token = _cts->Token();
    std::size_t index = 0;
    while (!token.IsCancellationRequested()) {
        const ToiletAnimationSettings step = _animationSettings[index];
        index = (index + 1) % _animationSettings.size();
        engine::Log::Info("ToiletInteraction: " + ToString(step.animation));
        Get<Cat::ICatAnimationService>()->SetCatAnimation(step.animation).Forget();
        const engine::WaitStatus waited =
            co_await engine::Delay(static_cast<float>(step.countAnimationCycle) * step.duration, token)
                .NoThrow();
        if (waited == engine::WaitStatus::Canceled) {
            co_return;
        }
    }
}

void ToiletInteraction::StopLoop() {
    // A cancel before the loop started finds no source.
    if (!_cts) {
        return;
    }
    // Moving from an optional leaves it engaged, hence the explicit reset. _cts is already empty
    // when Cancel runs, so a nested StopLoop returns at once.
    std::optional<engine::CancellationTokenSource> cts = std::move(_cts);
    _cts.reset();
    cts->Cancel();
    cts->Dispose();
}

void ToiletInteraction::EndInteraction(const InteractionArguments& arguments) {
    if (const auto end = ArgumentAt<Arguments::ActionInteractionArgument>(arguments, 1);
        end && end->Argument()) {
        end->Argument()();
    }
    if (engine::Transform* transform = _ragdollTransform.Get(); transform && _started) {
        transform->SetPosition(_startPosition);
    }
    // The loop stops before the idle request, so no later step can replace FORCE_IDLE.
    StopLoop();
    Get<Cat::ICatAnimationService>()->SetCatAnimation(CatAnimation::FORCE_IDLE).Forget();
}

engine::Task<> ToiletInteraction::Finish(const InteractionArguments& arguments, engine::CancellationToken) {
    EndInteraction(arguments);
    if (auto toilet =
            Get<Properties::IPropertiesProvider>()->Properties().Get<Properties::ToiletProperty>()) {
        toilet->UpdateLevelValue(TOILET_DIFF);
    }
    return engine::Task<>::Completed();
}

void ToiletInteraction::Cancel(const InteractionArguments& arguments) {
    EndInteraction(arguments);
}

}  // namespace game::CatInteractionService::Interactions
