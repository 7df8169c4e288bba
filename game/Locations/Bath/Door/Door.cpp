#include "game/Locations/Bath/Door/Door.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "game/GameLocations/LocationLoadingPlace.h"

namespace game::Locations::Bath::Door {

void Door::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_targetLocation));
}

engine::Task<> Door::LoadLocation() {
    _isChangingLocation = true;
    engine::Log::Info("Door: to " + ToString(_targetLocation));
    co_await Get<GameLocations::ILocationService>()->LoadLocation(
        _targetLocation, GameLocations::LocationLoadingPlace::Door, true);
}

}  // namespace game::Locations::Bath::Door

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Door::Door);
