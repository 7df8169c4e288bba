#pragma once

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Keyframe.h"

namespace game::CameraRelated {

// One key of an editor curve as templates write it: {"time", "value", "inTangent", "outTangent"}.
struct CurveKey {
    ENGINE_TYPE_NAME(CurveKey)

    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    engine::Keyframe ToKeyframe() const { return {time, value, inTangent, outTangent}; }

    ENGINE_FIELDS(CurveKey);
};

}  // namespace game::CameraRelated
