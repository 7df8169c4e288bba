/*
 * Gives an interaction the trash container's positions and its open, finish and close callbacks,
 * and links the container's click event to a callback set later. The constructor adds the link, so
 * clicks are ignored until Argument is set and reach that callback from then on.
 */
#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Player/CatInteractionService/Arguments/ForwardedCallback.h"
#include "game/Player/CatInteractionService/IInteractionArgument.h"

namespace game::CatInteractionService::Arguments {

// The trash container's scene parts and callbacks; a click of the container reaches Argument once set.
class TrashContainerInteractionArguments final : public IInteractionArgument {
public:
    TrashContainerInteractionArguments(engine::Event<>& trashContainerClicked,
                                       engine::Ref<engine::Transform> insidePositionTransform,
                                       engine::Ref<engine::Transform> animationPositionTransform,
                                       std::function<void()> openIfNeededAction,
                                       std::function<void()> finishAction,
                                       std::function<void()> firstContainerCloseAction,
                                       std::function<void()> fullContainerCloseAction)
        : InsidePositionTransform(std::move(insidePositionTransform)),
          AnimationPositionTransform(std::move(animationPositionTransform)),
          OpenIfNeededAction(std::move(openIfNeededAction)),
          FinishAction(std::move(finishAction)),
          FirstContainerCloseAction(std::move(firstContainerCloseAction)),
          FullContainerCloseAction(std::move(fullContainerCloseAction)) {
        // Argument is a member and so fully built before this body runs; the forwarder shares its
        // slot, and a later Set is seen without touching the event again. Building two arguments
        // on one event leaves two handlers, and a click then runs both callbacks that are set.
        trashContainerClicked.Add(Argument.Forwarder());
    }

    // Set by the interaction.
    ForwardedCallback<> Argument;
    const engine::Ref<engine::Transform> InsidePositionTransform;
    const engine::Ref<engine::Transform> AnimationPositionTransform;
    // This and the callbacks below may be built from nullptr, so check them before calling.
    const std::function<void()> OpenIfNeededAction;
    const std::function<void()> FinishAction;
    const std::function<void()> FirstContainerCloseAction;
    const std::function<void()> FullContainerCloseAction;
};

}  // namespace game::CatInteractionService::Arguments
