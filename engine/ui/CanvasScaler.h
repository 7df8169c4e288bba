#pragma once

#include "engine/core/Component.h"
#include "engine/json/EnumNames.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
ENGINE_ENUM_NAMES(CanvasScaleMode, ConstantPixelSize, ScaleWithScreenSize);

// Sets the scale factor of the canvas on its object. With ScaleWithScreenSize the factor matches the
// screen to the reference resolution: by width (match 0), by height (match 1), or in between
// (logarithmic blend).
class CanvasScaler : public Component {
public:
    ENGINE_COMPONENT(CanvasScaler)

    ENGINE_FIELDS(CanvasScaler);

    CanvasScaleMode ScaleMode() const noexcept { return _scaleMode; }
    void SetScaleMode(CanvasScaleMode mode) noexcept { _scaleMode = mode; }
    const Vector2& ReferenceResolution() const noexcept { return _referenceResolution; }
    void SetReferenceResolution(const Vector2& size) noexcept { _referenceResolution = size; }
    float MatchWidthOrHeight() const noexcept { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) noexcept { _matchWidthOrHeight = match; }
    float ScaleFactor() const noexcept { return _scaleFactor; }
    void SetScaleFactor(float factor) noexcept { _scaleFactor = factor; }

    // The factor for a screen of that size.
    float ComputeScaleFactor(float screenWidth, float screenHeight) const;

private:
    CanvasScaleMode _scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 _referenceResolution{1080.0f, 1920.0f};
    float _matchWidthOrHeight = 0.0f;
    float _scaleFactor = 1.0f;
};

}  // namespace engine::ui
