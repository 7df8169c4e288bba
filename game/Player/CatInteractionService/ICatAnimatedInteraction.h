#pragma once

#include "engine/async/Task.h"
#include "engine/core/CancellationToken.h"
#include "game/Player/CatInteractionService/AnimationInteractionType.h"
#include "game/Player/CatInteractionService/IInteractionArgument.h"

namespace game::CatInteractionService {

// A scripted thing the cat does in a place, driven by the cat interaction service: Start, then the wait
// of its kind, then Finish; Cancel instead when the interaction is cancelled.
class ICatAnimatedInteraction {
public:
    virtual ~ICatAnimatedInteraction() = default;

    // Seconds of scaled time between Start and Finish (the Duration kind).
    virtual float Duration() const { return 5.0f; }
    // Read on every frame while the WaitUntil kind waits.
    virtual bool WaitUntil() const { return false; }
    virtual AnimationInteractionType InteractionType() const { return AnimationInteractionType::Duration; }
    virtual engine::Task<> Start(const InteractionArguments& arguments, engine::CancellationToken token) = 0;
    virtual engine::Task<> Finish(const InteractionArguments& arguments, engine::CancellationToken token) = 0;
    virtual void Cancel(const InteractionArguments& arguments) = 0;
};

}  // namespace game::CatInteractionService
