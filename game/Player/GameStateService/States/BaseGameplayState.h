/*
 * Holds the services that gameplay states act on and hands them to derived classes as protected
 * members. A derived state passes all four to the constructor, which moves the pointers into
 * place. Ownership is shared, so the services live at least as long as a state that holds them.
 */
#pragma once

#include <memory>

#include "game/Player/CameraRelated/Services/ICameraStateService.h"
#include "game/Player/GameStateService/GameplayStateArgs.h"
#include "game/Player/InputRelated/InputStateService.h"
#include "game/Utils/StateMachine/ParameterizedStateBase.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace game::GameStateService::States {

// A gameplay state with what the states switch: the input and camera states and the game's horizontal
// and vertical screen stacks.
class BaseGameplayState : public Utils::StateMachine::ParameterizedStateBase<GameplayStateArgs> {
protected:
    // The parameters hide members of the same name, so each std::move takes the parameter. Both
    // navigators have the same type: swapped arguments would compile, so keep horizontal before
    // vertical.
    BaseGameplayState(std::shared_ptr<InputRelated::InputStateService> inputStateService,
                      std::shared_ptr<CameraRelated::Services::ICameraStateService> cameraStateService,
                      std::shared_ptr<Navigation::Stack::StackNavigator> horizontalNavigator,
                      std::shared_ptr<Navigation::Stack::StackNavigator> verticalNavigator)
        : inputStateService(std::move(inputStateService)),
          cameraStateService(std::move(cameraStateService)),
          horizontalNavigator(std::move(horizontalNavigator)),
          verticalNavigator(std::move(verticalNavigator)) {}

    std::shared_ptr<InputRelated::InputStateService> inputStateService;
    std::shared_ptr<CameraRelated::Services::ICameraStateService> cameraStateService;
    std::shared_ptr<Navigation::Stack::StackNavigator> horizontalNavigator;
    std::shared_ptr<Navigation::Stack::StackNavigator> verticalNavigator;
};

}  // namespace game::GameStateService::States
