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

    void Fields(FieldVisitor& visitor) override;

    CanvasScaleMode ScaleMode() const noexcept { return _mode; }
    void SetScaleMode(CanvasScaleMode mode) noexcept { _mode = mode; }
    const Vector2& ReferenceResolution() const noexcept { return _reference; }
    void SetReferenceResolution(const Vector2& size) noexcept { _reference = size; }
    float MatchWidthOrHeight() const noexcept { return _match; }
    void SetMatchWidthOrHeight(float match) noexcept { _match = match; }
    float ScaleFactor() const noexcept { return _scaleFactor; }
    void SetScaleFactor(float factor) noexcept { _scaleFactor = factor; }

    // The factor for a screen of that size.
    float ComputeScaleFactor(float screenWidth, float screenHeight) const;

private:
    CanvasScaleMode _mode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 _reference{1080.0f, 1920.0f};
    float _match = 0.0f;
    float _scaleFactor = 1.0f;
};

}  // namespace engine::ui
