/*
 * Lists the key's four values by name for a visitor, which can read or write them.
 */
#include "game/Player/CameraRelated/CurveKey.h"

#include "engine/json/FieldVisitor.h"

namespace game::CameraRelated {

void CurveKey::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(time));
    v(ENGINE_FIELD(value));
    v(ENGINE_FIELD(inTangent));
    v(ENGINE_FIELD(outTangent));
}

}  // namespace game::CameraRelated
