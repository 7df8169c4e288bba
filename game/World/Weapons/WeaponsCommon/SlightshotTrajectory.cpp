/*
 * Samples a flight under constant gravity into a line renderer, without drag or collisions.
 * `ShowTrajectory` first recomputes the number of points from the angle if that is switched on,
 * then writes each point; hiding just sets the point count to 0.
 */
#include "game/World/Weapons/WeaponsCommon/SlightshotTrajectory.h"

#include "engine/json/FieldVisitor.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"

namespace game::Weapons {

// Gravity is read once here, so a later change to the physics setting does not reach this object.
SlightshotTrajectory::SlightshotTrajectory() : _gravity(engine::Physics::Gravity()) {}

void SlightshotTrajectory::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_lineRenderer), engine::Required);
    v(ENGINE_FIELD(_length), engine::Range(0, 1000));
    v(ENGINE_FIELD(_accuracy), engine::Range(1, 1000));
    v(ENGINE_FIELD(_isLengthRuntimeChanged));
    v(ENGINE_FIELD(_maxLength), engine::Range(0, 1000));
    v(ENGINE_FIELD(_minLength), engine::Range(0, 1000));
    v(ENGINE_FIELD(MinAngleX));
    v(ENGINE_FIELD(MaxAngleX));
}

// Maps the angle linearly to a length: `MaxAngleX` gives `_minLength`, `MinAngleX` gives
// `_maxLength`. With the defaults, 343.5 becomes -16.5, t = -13.5 / -27 = 0.5 and the length is
// 15.
void SlightshotTrajectory::UpdateLength(float angleX) {
    const float a = angleX >= 180 ? angleX - 360 : angleX;
    float t = 0;
    // Equal limits would divide by zero; t then stays 0 and the length is `_minLength`.
    if (MaxAngleX != MinAngleX) {
        const float lo = MinAngleX < MaxAngleX ? MinAngleX : MaxAngleX;
        const float hi = MinAngleX < MaxAngleX ? MaxAngleX : MinAngleX;
        t = engine::Mathf::Clamp01((engine::Mathf::Clamp(a, lo, hi) - MaxAngleX) / (MinAngleX - MaxAngleX));
    }
    _length = static_cast<int>(_minLength + t * (_maxLength - _minLength));
}

void SlightshotTrajectory::ShowTrajectory(const engine::Vector3& origin, const engine::Vector3& velocity,
                                          float angleX) {
    if (_isLengthRuntimeChanged) {
        UpdateLength(angleX);
    }
    engine::LineRenderer* line = _lineRenderer.Get();
    if (!line) {
        return;
    }
    const int count = _length < 0 ? 0 : _length;
    line->SetPositionCount(count);
    const float accuracy = _accuracy > 0 ? static_cast<float>(_accuracy) : 1.0f;
    for (int i = 0; i < count; ++i) {
        const float s = static_cast<float>(i) / accuracy;
        // Position at time s: origin + v·s + g·s²/2. With 20 points at 10 per second, the last one
        // is at 1.9 s.
        line->SetPosition(i, origin + velocity * s + _gravity * (s * s / 2));
    }
}

void SlightshotTrajectory::HideTrajectory() {
    if (engine::LineRenderer* line = _lineRenderer.Get()) {
        line->SetPositionCount(0);
    }
}

}  // namespace game::Weapons
