#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Mathf.h"

namespace engine::ui {

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
    if (_mode == CanvasScaleMode::ConstantPixelSize) {
        return _scaleFactor > 0.0f ? _scaleFactor : 1.0f;
    }
    if (!(_reference.x > 0.0f) || !(_reference.y > 0.0f) || !(screenWidth > 0.0f) || !(screenHeight > 0.0f)) {
        return 1.0f;
    }
    const float logWidth = std::log2(screenWidth / _reference.x);
    const float logHeight = std::log2(screenHeight / _reference.y);
    return std::exp2(Mathf::Lerp(logWidth, logHeight, Mathf::Clamp01(_match)));
}

void CanvasScaler::Fields(FieldVisitor& visitor) {
    visitor("_scaleMode", _mode);
    visitor("_referenceResolution", _reference);
    visitor("_matchWidthOrHeight", _match);
    visitor("_scaleFactor", _scaleFactor);
}

}  // namespace engine::ui

ENGINE_REGISTER_COMPONENT(engine::ui::CanvasScaler);
