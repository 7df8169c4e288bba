/*
 * Evaluates a damping curve that is stored as plain serialisable keys. The engine curve is built
 * from those keys on the first evaluation after a change, so whatever writes the keys has to set
 * _curveDirty.
 */
#include "game/Player/CameraRelated/CameraDamping.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"

namespace game::CameraRelated {

float CameraDamping::EvaluateDamping(float time) {
    if (_curveDirty) {
        std::vector<engine::Keyframe> keys;
        keys.reserve(_dampingAnimationCurve.size());
        for (const CurveKey& key : _dampingAnimationCurve) {
            keys.push_back(key.ToKeyframe());
        }
        _curve.SetKeys(std::move(keys));
        _curveDirty = false;
    }
    return _curve.Evaluate(time);
}

void CameraDamping::SetDamping(const engine::AnimationCurve& curve, float durationMultiplier) {
    // Cleared first, so the new keys replace the old ones instead of following them.
    _dampingAnimationCurve.clear();
    for (const engine::Keyframe& key : curve.Keys()) {
        _dampingAnimationCurve.push_back({key.time, key.value, key.inTangent, key.outTangent});
    }
    _curveDirty = true;
    _dampingDurationMultiplier = durationMultiplier;
}

void CameraDamping::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_dampingAnimationCurve));
    v(ENGINE_FIELD(_dampingDurationMultiplier));
    // A visitor may have just written new keys, so the built curve can no longer be relied on.
    _curveDirty = true;
}

}  // namespace game::CameraRelated

ENGINE_REGISTER_COMPONENT(game::CameraRelated::CameraDamping);
