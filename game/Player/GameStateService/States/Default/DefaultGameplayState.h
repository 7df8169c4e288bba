/*
 * Game state for free play that adds no entry or exit work of its own. Uses stands before
 * BaseGameplayState among the bases, so it is built first and Get can already supply the services
 * and navigators that the BaseGameplayState constructor takes.
 */
#pragma once

#include <memory>

#include "engine/di/Id.h"
#include "engine/di/Uses.h"
#include "game/Player/GameStateService/States/BaseGameplayState.h"

namespace game::GameStateService::States::Default {

// Free play: keeps the arguments it was entered with.
class DefaultGameplayState final
    : public engine::Uses<InputRelated::InputStateService, CameraRelated::Services::ICameraStateService,
                          engine::Id<Navigation::Stack::StackNavigator, "GameHorizontalStackNavigator">,
                          engine::Id<Navigation::Stack::StackNavigator, "GameVericalStackNavigator">>,
      public BaseGameplayState {
public:
    GAME_STATE(DefaultGameplayState)

    DefaultGameplayState()
        : BaseGameplayState(
              Get<InputRelated::InputStateService>(), Get<CameraRelated::Services::ICameraStateService>(),
              Get<engine::Id<Navigation::Stack::StackNavigator, "GameHorizontalStackNavigator">>(),
              Get<engine::Id<Navigation::Stack::StackNavigator, "GameVericalStackNavigator">>()) {}

    // Hands out the inherited pointer itself, not a copy of it: it can be empty, and a kept
    // reference shows later changes.
    const std::shared_ptr<GameplayStateArgs>& EntryArgs() const noexcept { return args; }
};

}  // namespace game::GameStateService::States::Default
