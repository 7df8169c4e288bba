#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"

namespace game::Weapons {

// The dashed parabola of the predicted flight: `_length` points, `_accuracy` per second of flight; with
// `_isLengthRuntimeChanged` its length follows the shoot point's upward angle.
struct SlightshotTrajectory {
    ENGINE_TYPE_NAME(SlightshotTrajectory)
    engine::Ref<engine::LineRenderer> _lineRenderer;
    int _length = 20;
    int _accuracy = 10;
    bool _isLengthRuntimeChanged = false;
    float _maxLength = 20;
    float _minLength = 10;
    float MinAngleX = -30;
    float MaxAngleX = -3;
    engine::Vector3 _gravity;
    ENGINE_FIELDS(SlightshotTrajectory);

    SlightshotTrajectory();
    void ShowTrajectory(const engine::Vector3& origin, const engine::Vector3& velocity, float angleX);
    void HideTrajectory();
    void UpdateLength(float angleX);
    int Length() const { return _length; }
};

}  // namespace game::Weapons
