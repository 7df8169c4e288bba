/*
 * Bundles what a cart ride needs from the scene: transforms, callbacks and the link to the cart's
 * fall event. The constructor hooks a forwarder to that event at once, while the receiving
 * callback is set later through CartFallAction. Falls that happen in between are dropped.
 */
#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Player/CatInteractionService/Arguments/ForwardedCallback.h"
#include "game/Player/CatInteractionService/IInteractionArgument.h"

namespace game::CatInteractionService::Arguments {

// The cart ride's scene parts and callbacks; a fall of the cart reaches CartFallAction once set.
class CartInteractionArguments final : public IInteractionArgument {
public:
    CartInteractionArguments(engine::Ref<engine::Transform> catInsidePositionTransform,
                             engine::Ref<engine::Transform> cartFloorTransform,
                             std::function<void()> throwObjectsIfNeededAction,
                             std::function<void()> startAction, std::function<void()> finishAction,
                             std::function<bool()> shouldChangeProperty, engine::Event<int>& cartFall,
                             std::function<void()> cartFallAnimation)
        : CatInsidePositionTransform(std::move(catInsidePositionTransform)),
          CartFloorTransform(std::move(cartFloorTransform)),
          ThrowObjectsIfNeededAction(std::move(throwObjectsIfNeededAction)),
          StartAction(std::move(startAction)),
          FinishAction(std::move(finishAction)),
          ShouldChangeProperty(std::move(shouldChangeProperty)),
          CartFallAnimation(std::move(cartFallAnimation)) {
        // CartFallAction is already built when the body runs, so the forwarder shares its live
        // slot. The event itself is not stored, and nothing here removes the handler, so each
        // argument built adds one to the event.
        cartFall.Add(CartFallAction.Forwarder());
    }

    const engine::Ref<engine::Transform> CatInsidePositionTransform;
    const engine::Ref<engine::Transform> CartFloorTransform;
    // The callbacks may be empty, as nullptr is accepted for them; calling an empty std::function
    // throws std::bad_function_call, so test before calling.
    const std::function<void()> ThrowObjectsIfNeededAction;
    const std::function<void()> StartAction;
    const std::function<void()> FinishAction;
    const std::function<bool()> ShouldChangeProperty;
    // Set by the interaction: called with the cart's fall direction.
    ForwardedCallback<int> CartFallAction;
    std::function<void()> CartFallAnimation;
};

}  // namespace game::CatInteractionService::Arguments
