#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace game::UI::Root::Screens {

// On a button: every time the object is enabled it grows from nothing to its scale (0.5 s, out-back),
// then pulses without end down to 0.96 of it and back (2.5 s each way). Disabling kills both and puts
// the resting scale back.
class CustomizationButtonScaler final : public engine::Component {
    ENGINE_COMPONENT(CustomizationButtonScaler)

public:
    static constexpr float START_SCALE_DURATION = 0.5f;
    static constexpr float PULSATION_DURATION = 2.5f;
    static constexpr float SCALE_COEFFICIENT = 0.96f;

    bool IsPulsing() const { return _sequence.IsActive(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Kill();

    engine::Vector3 _startScale{1, 1, 1};
    engine::Tween _tween;
    engine::Sequence _sequence;
};

}  // namespace game::UI::Root::Screens
