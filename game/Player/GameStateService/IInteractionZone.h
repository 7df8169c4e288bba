#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "game/Care/Properties/ActivityType.h"
#include "game/Player/GameStateService/InteractionStateArgs.h"

namespace game::GameStateService {

// A place that takes the cat over: it raises OnInteractionTriggered to enter the interaction state and
// OnInteractionFinished when its interaction ends by itself; Exit ends its interaction (fire and forget).
class IInteractionZone {
public:
    virtual ~IInteractionZone() = default;
    virtual Properties::ActivityType ActivityType() const = 0;
    virtual engine::Event<IInteractionZone&, std::shared_ptr<InteractionStateArgs>>&
    OnInteractionTriggered() = 0;
    virtual engine::Event<IInteractionZone&>& OnInteractionFinished() = 0;
    virtual void Exit() = 0;
};

}  // namespace game::GameStateService
