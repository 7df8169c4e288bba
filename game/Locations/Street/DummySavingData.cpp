/*
 * Shows the pose records to a field visitor level by level: a dummy's record, its handle entries,
 * then the x, y and z of each position.
 */
#include "game/Locations/Street/DummySavingData.h"

namespace game::Locations::Street {

void Vector3Data::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(x));
    v(ENGINE_FIELD(y));
    v(ENGINE_FIELD(z));
}

void DummyPivotSavingData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(type));
    v(ENGINE_FIELD(position));
}

void DummySavingData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(id));
    v(ENGINE_FIELD(orbitRotation));
    v(ENGINE_FIELD(pivotPositions));
}

}  // namespace game::Locations::Street
