#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "game/Player/CameraRelated/CurveKey.h"

namespace game::CameraRelated {

// On the main camera: how the camera scroller's release speed dies down. The curve maps the time on it
// (0 to 1) to the share of the release speed lost (0 none, 1 all); the time advances by frame time x
// the multiplier per frame. Template fields: "_dampingAnimationCurve" (a list of curve keys) and
// "_dampingDurationMultiplier" (default 1).
class CameraDamping final : public engine::Component {
    ENGINE_COMPONENT(CameraDamping)

public:
    float DampingDurationMultiplier() const { return _dampingDurationMultiplier; }
    float EvaluateDamping(float time);

    void SetDamping(const engine::AnimationCurve& curve, float durationMultiplier);

    ENGINE_FIELDS(CameraDamping);

private:
    std::vector<CurveKey> _dampingAnimationCurve;
    float _dampingDurationMultiplier = 1.0f;
    engine::AnimationCurve _curve;
    bool _curveDirty = true;
};

}  // namespace game::CameraRelated
