/*
 * Adds access to the entry arguments on top of BaseGameplayState and passes its services straight
 * to that base. The state logic itself is inherited.
 */
#pragma once

#include <memory>

#include "engine/di/Deps.h"
#include "engine/di/Id.h"
#include "game/GameStateService/States/BaseGameplayState.h"

namespace game::GameStateService::States::Default {

// Free play: keeps the arguments it was entered with.
class DefaultGameplayState final : public BaseGameplayState {
public:
    GAME_STATE(DefaultGameplayState)

    using Inject = engine::Deps<InputRelated::InputStateService, CameraRelated::Services::ICameraStateService,
                                engine::Id<Navigation::Stack::StackNavigator, "GameHorizontalStackNavigator">,
                                engine::Id<Navigation::Stack::StackNavigator, "GameVericalStackNavigator">>;
    // The parameters follow the order of Inject. Both navigators have the same C++ type, so the
    // compiler would not notice a swap; the ids in Inject tell them apart.
    DefaultGameplayState(std::shared_ptr<InputRelated::InputStateService> inputStateService,
                         std::shared_ptr<CameraRelated::Services::ICameraStateService> cameraStateService,
                         std::shared_ptr<Navigation::Stack::StackNavigator> horizontalNavigator,
                         std::shared_ptr<Navigation::Stack::StackNavigator> verticalNavigator)
        : BaseGameplayState(std::move(inputStateService), std::move(cameraStateService),
                            std::move(horizontalNavigator), std::move(verticalNavigator)) {}

    // Returns a reference to the inherited pointer, so copy it to keep the arguments beyond this
    // state.
    const std::shared_ptr<GameplayStateArgs>& EntryArgs() const noexcept { return args; }
};

}  // namespace game::GameStateService::States::Default
