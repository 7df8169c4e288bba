#pragma once

#include <memory>
#include <stdexcept>
#include <string_view>
#include <typeinfo>

#include "engine/core/CancellationTokenSource.h"
#include "engine/core/TypeName.h"
#include "game/Player/Cat/CatStateMachine/CatStateMachine.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/IStateArgument.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/IStateChangeRequest.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"

// Names a state class (logs and keys) once: CAT_STATE(CatIdleState).
#define CAT_STATE(Name)                                    \
    ENGINE_TYPE_NAME(Name)                                 \
    std::string_view StateName() const noexcept override { \
        return #Name;                                      \
    }

namespace game::Cat {

class Cat;

// Base of the cat's states. Each visit owns a cancellation source made on entry and cancelled on exit.
class CatState {
public:
    CatState(std::shared_ptr<CatStateMachine> stateMachine,
             std::shared_ptr<ICatAnimationService> catAnimationService);
    virtual ~CatState();
    CatState(const CatState&) = delete;
    CatState& operator=(const CatState&) = delete;

    virtual std::string_view StateName() const noexcept = 0;

    // Does nothing.
    virtual void Initialize(const IStateArgument& argument);
    // Resets the IDLE trigger, then makes the visit's cancellation source.
    virtual void OnEnter();
    // Cancels the visit's source (without disposing it).
    virtual void OnExit();
    // A CatResetStateRequest goes to idle with its Force; the rest is ignored.
    virtual void HandleRequest(const IStateChangeRequest& request);

    // Ends the state's last visit and lets go of the machine (the machine is going away).
    void Release();

protected:
    bool CancellationRequested() const;
    // Cancels and disposes the source and makes a new one.
    void ResetToken();
    engine::CancellationToken Token() const;
    Cat& GetCat() const;

    // The argument as the class it was built for; misuse throws std::invalid_argument.
    template <class TArgument>
    static const TArgument& ArgumentAs(const IStateArgument& argument) {
        if (const auto* typed = dynamic_cast<const TArgument*>(&argument)) {
            return *typed;
        }
        throw std::invalid_argument("a state was given the argument of another state");
    }

    std::shared_ptr<CatStateMachine> stateMachine;
    std::shared_ptr<ICatAnimationService> catAnimationService;
    engine::CancellationTokenSource cancellationTokenSource;
    bool hasCancellationSource = false;
};

}  // namespace game::Cat
