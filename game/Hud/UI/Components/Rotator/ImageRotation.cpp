/*
 * Runs one endless relative tween per object, started in Start and killed on destruction; calling
 * StartRotation again replaces the running tween.
 */
#include "game/Hud/UI/Components/Rotator/ImageRotation.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace game::UI::Components::Rotator {

void ImageRotation::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_speed));
    visitor(ENGINE_FIELD(_clockwise));
}

void ImageRotation::Start() {
    StartRotation();
}

void ImageRotation::OnDestroy() {
    _rotationTween.Kill();
}

void ImageRotation::StartRotation() {
    _rotationTween.Kill();
    // Only _clockwise sets the direction. The speed sets the time of one turn through its absolute
    // value, 360 / 90 = 4 s by default, so it must not be zero.
    const float angle = _clockwise ? 360.0f : -360.0f;
    _rotationTween =
        engine::Tweens::LocalRotate(GetTransform(), engine::Vector3(0.0f, 0.0f, angle),
                                    std::fabs(360.0f / _speed), engine::RotateMode::FastBeyond360)
            .SetRelative(true)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart);
}

}  // namespace game::UI::Components::Rotator

ENGINE_REGISTER_COMPONENT(game::UI::Components::Rotator::ImageRotation);
