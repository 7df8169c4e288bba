#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace game::UI::Components::Rotator {

// Turns the object endlessly about its local z axis at Speed degrees per second (+360 a turn when
// clockwise, -360 otherwise).
class ImageRotation final : public engine::Component {
public:
    ENGINE_COMPONENT(ImageRotation)

    ENGINE_FIELDS(ImageRotation);
    void Start() override;
    void OnDestroy() override;

    void StartRotation();

private:
    float _speed = 90.0f;
    bool _clockwise = true;
    engine::Tween _rotationTween;
};

}  // namespace game::UI::Components::Rotator
