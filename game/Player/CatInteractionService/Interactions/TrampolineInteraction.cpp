/*
 * Start moves the cat under the trampoline's container and fires the argument's start action, and
 * End undoes the move. Finish and Cancel both lead to End, whose flag is not reset again, so one
 * object serves one ride. End works from the argument, transform and position that Start stored.
 */
#include "game/Player/CatInteractionService/Interactions/TrampolineInteraction.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/Care/Properties/MoodProperty.h"
#include "game/Player/Cat/Cat.h"

namespace game::CatInteractionService::Interactions {

engine::Task<> TrampolineInteraction::Start(const InteractionArguments& arguments,
                                            engine::CancellationToken token) {
    _cancellationToken = token;
    _trampolineArgument = ArgumentAt<Arguments::TrampolineInteractionArguments>(arguments, 0);
    Cat::Cat& cat = Get<Cat::ISpawnCatService>()->GetCat();
    engine::Transform& transform = cat.GetTransform();
    _ragdollTransform = &transform;
    // Read before the cat changes parent: End takes y and z from here, and x too if the container
    // is gone by then.
    _startPosition = transform.Position();
    if (_trampolineArgument) {
        if (engine::Transform* container = _trampolineArgument->CatContainerTransform.Get()) {
            transform.SetParent(container, true);
        }
    }
    Get<Cat::ICatAnimationService>()->SetCatAnimation(Cat::CatAnimation::FORCE_IDLE, false).Forget();
    if (_trampolineArgument && _trampolineArgument->StartAction) {
        _trampolineArgument->StartAction();
    }
    return engine::Task<>::Completed();
}

engine::Task<> TrampolineInteraction::Finish(const InteractionArguments&, engine::CancellationToken) {
    End();
    return engine::Task<>::Completed();
}

void TrampolineInteraction::Cancel(const InteractionArguments&) {
    Get<Cat::ICatAnimationService>()->SetCatAnimation(Cat::CatAnimation::FORCE_IDLE, false).Forget();
    End();
}

void TrampolineInteraction::End() {
    // Cancel and Finish share this; the ride ends once.
    if (_finished) {
        return;
    }
    _finished = true;
    // Without an argument Start left the cat's parent alone, so there is nothing to undo.
    if (!_trampolineArgument) {
        return;
    }
    if (_trampolineArgument->FinishAction) {
        _trampolineArgument->FinishAction();
    }
    if (_trampolineArgument->ShouldChangeProperty && _trampolineArgument->ShouldChangeProperty()) {
        if (auto mood =
                Get<Properties::IPropertiesProvider>()->Properties().Get<Properties::MoodProperty>()) {
            mood->UpdateLevelValue(MOOD_DIFF);
        }
    }
    if (engine::Transform* transform = _ragdollTransform.Get()) {
        // The parent goes first, so that the identity local rotation and the position below apply
        // to a cat with no container above it.
        transform->SetParent(nullptr, true);
        transform->SetLocalRotation(engine::Quaternion::identity);
        const engine::Transform* container = _trampolineArgument->CatContainerTransform.Get();
        // With a start at (3, 0, 5) and the container at x 12 the cat lands at (12, 0, 5); without
        // a container it returns to (3, 0, 5).
        const float x = container ? container->Position().x : _startPosition.x;
        transform->SetPosition({x, _startPosition.y, _startPosition.z});
    }
}

}  // namespace game::CatInteractionService::Interactions
