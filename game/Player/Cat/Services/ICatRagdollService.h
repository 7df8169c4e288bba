#pragma once

#include "engine/rx/ReactiveCommand.h"
#include "game/Player/Cat/Services/DisconnectCommand.h"

namespace engine {
class Rigidbody;
}

namespace game::Cat {

// Commands about bodies connected to the cat's ragdoll.
class ICatRagdollService {
public:
    virtual ~ICatRagdollService() = default;

    virtual engine::ReactiveCommand<engine::Rigidbody*>& ConnectCatRigidbody() = 0;
    virtual engine::ReactiveCommand<>& DisconnectRbObject() = 0;
    virtual engine::ReactiveCommand<>& CatDisconnect() = 0;
    // Kept when none is pending or its priority is higher than the pending one's.
    virtual void SetDisconnectCommand(DisconnectCommand command) = 0;
};

}  // namespace game::Cat
