/*
 * Works out a canvas's scale factor from the component's settings and a given screen size, without
 * storing the result.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Mathf.h"

namespace engine::ui {

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
    if (_scaleMode == CanvasScaleMode::ConstantPixelSize) {
        return _scaleFactor > 0.0f ? _scaleFactor : 1.0f;
    }
    // The negated comparisons also reject NaN, and keep zero out of the divisions and logarithms
    // below.
    if (!(_referenceResolution.x > 0.0f) || !(_referenceResolution.y > 0.0f) || !(screenWidth > 0.0f) ||
        !(screenHeight > 0.0f)) {
        return 1.0f;
    }
    // A 2160 x 1920 screen against 1080 x 1920 gives logs 1 and 0; match 0.5 then gives 2^0.5,
    // about 1.41.
    const float logWidth = std::log2(screenWidth / _referenceResolution.x);
    const float logHeight = std::log2(screenHeight / _referenceResolution.y);
    return std::exp2(Mathf::Lerp(logWidth, logHeight, Mathf::Clamp01(_matchWidthOrHeight)));
}

void CanvasScaler::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_scaleMode));
    visitor(ENGINE_FIELD(_referenceResolution));
    visitor(ENGINE_FIELD(_matchWidthOrHeight));
    visitor(ENGINE_FIELD(_scaleFactor));
}

}  // namespace engine::ui

ENGINE_REGISTER_COMPONENT(engine::ui::CanvasScaler);
