/*
 * Groups a container transform with the callbacks a trampoline interaction may use. Everything is
 * moved in through the constructor, and no event is hooked up, so building one leaves the scene
 * unchanged.
 */
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Player/CatInteractionService/IInteractionArgument.h"

namespace game::CatInteractionService::Arguments {

class TrampolineInteractionArguments final : public IInteractionArgument {
public:
    TrampolineInteractionArguments(engine::Ref<engine::Transform> catContainerTransform,
                                   std::function<void()> startAction, std::function<void()> finishAction,
                                   std::function<bool()> shouldChangeProperty)
        : CatContainerTransform(std::move(catContainerTransform)),
          StartAction(std::move(startAction)),
          FinishAction(std::move(finishAction)),
          ShouldChangeProperty(std::move(shouldChangeProperty)) {}

    // Const like the two callbacks below, so it cannot be pointed elsewhere once the argument is
    // built; ShouldChangeProperty alone can be replaced afterwards.
    const engine::Ref<engine::Transform> CatContainerTransform;
    const std::function<void()> StartAction;
    const std::function<void()> FinishAction;
    // Asked whether this ride changes the needs.
    std::function<bool()> ShouldChangeProperty;
};

}  // namespace game::CatInteractionService::Arguments
