/*
 * Carries the mattress's transform and sleep callbacks to an interaction and links the rope's
 * click event to a callback set later. The link is made in the constructor, so the event must
 * exist by then, and clicks before RopeClicked is set do nothing.
 */
#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Player/CatInteractionService/Arguments/ForwardedCallback.h"
#include "game/Player/CatInteractionService/IInteractionArgument.h"

namespace game::CatInteractionService::Arguments {

// The mattress's scene parts and callbacks; a click of the lamp's rope reaches RopeClicked once set.
class MattresInteractionArguments final : public IInteractionArgument {
public:
    MattresInteractionArguments(engine::Event<>& ropeClicked,
                                engine::Ref<engine::Transform> catContainerTransform,
                                std::function<void()> toggleSleepAction,
                                std::function<void()> initialSleepAction, std::function<void()> finishAction)
        : CatContainerTransform(std::move(catContainerTransform)),
          ToggleSleepAction(std::move(toggleSleepAction)),
          InitialSleepAction(std::move(initialSleepAction)),
          FinishAction(std::move(finishAction)) {
        // The handler holds the callback slot and not this object, so it stays on the event after
        // the argument is destroyed and keeps forwarding for as long as a callback is set.
        ropeClicked.Add(RopeClicked.Forwarder());
    }

    // Set by the interaction.
    ForwardedCallback<> RopeClicked;
    const engine::Ref<engine::Transform> CatContainerTransform;
    const std::function<void()> ToggleSleepAction;
    const std::function<void()> InitialSleepAction;
    const std::function<void()> FinishAction;
};

}  // namespace game::CatInteractionService::Arguments
