/*
 * Gives a zone its world ends from its width and position, and names the fields that are loaded
 * from data.
 */
#include "game/Player/InterestZones/InterestZone.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"

namespace game::InterestZones {

engine::Vector3 InterestZone::Position() const {
    return GetTransform().Position();
}

// Width 4 at x -7 gives ends -9 and -5; a zone moved afterwards keeps them.
void InterestZone::Start() {
    const float x = GetTransform().Position().x;
    _minX = x - _width * 0.5f;
    _maxX = x + _width * 0.5f;
}

void InterestZone::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_width));
    visitor(ENGINE_FIELD(_weight));
}

}  // namespace game::InterestZones

ENGINE_REGISTER_COMPONENT(game::InterestZones::InterestZone);
