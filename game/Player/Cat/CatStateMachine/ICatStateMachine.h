#pragma once

#include "engine/core/Event.h"
#include "game/Player/Cat/CatStateMachine/StateChangeData.h"

namespace game::Cat {

class Cat;
class IStateChangeRequest;

// The cat's twelve-state machine. Only the current state decides on a request.
class ICatStateMachine {
public:
    virtual ~ICatStateMachine() = default;

    // None until Start.
    virtual CatState* CurrentState() const = 0;
    // The cat it drives; null until Start.
    virtual Cat* GetCat() const = 0;
    // Stores the cat and enters CatIdleState.
    virtual void Start(Cat& cat) = 0;
    // Hands the request to the current state; dropped before Start.
    virtual void RequestChangeState(const IStateChangeRequest& request) = 0;
    // Raised between the old state's exit and the new state's entry.
    virtual engine::Event<const StateChangeData&>& OnStateChanged() = 0;
};

}  // namespace game::Cat
