#pragma once

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/di/Uses.h"
#include "game/GameLocations/ILocationService.h"
#include "game/GameLocations/LocationType.h"

namespace game::Locations::Bath::Door {

// A location door: it takes the game to its target location, the cat arriving at the door point behind
// the loading curtain.
class Door final : public engine::Component, public engine::Uses<GameLocations::ILocationService> {
public:
    ENGINE_COMPONENT(Door)
    ENGINE_FIELDS(Door);

    GameLocations::LocationType TargetLocation() const noexcept { return _targetLocation; }
    bool IsChangingLocation() const noexcept { return _isChangingLocation; }

    // Switches to the target location (loading place Door, with the curtain); ends when the switch does.
    engine::Task<> LoadLocation();

private:
    GameLocations::LocationType _targetLocation = GameLocations::LocationType::STREET;
    bool _isChangingLocation = false;
};

}  // namespace game::Locations::Bath::Door
