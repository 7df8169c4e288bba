#pragma once

#include "engine/rx/ReactiveCommand.h"
#include "game/Player/GameStateService/IInteractionZone.h"

namespace game::GameStateService {

// Turns the triggers of registered zones into gameplay switches.
class IInteractionZoneCollector {
public:
    virtual ~IInteractionZoneCollector() = default;
    // The zone whose interaction is active, or null.
    virtual IInteractionZone* CurrentZone() const = 0;
    // Fires true on entry into a zone's interaction and false on its exit.
    virtual engine::ReactiveCommand<bool>& IsActiveZone() = 0;
    virtual void Register(IInteractionZone& zone) = 0;
    virtual void Unregister(IInteractionZone& zone) = 0;
};

}  // namespace game::GameStateService
