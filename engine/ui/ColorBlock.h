#pragma once

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Color.h"

namespace engine::ui {

// The tints of a selectable's target graphic in each state, times ColorMultiplier, faded to over
// FadeDuration seconds (unscaled).
struct ColorBlock {
    ENGINE_TYPE_NAME(ColorBlock)

    Color NormalColor{1, 1, 1, 1};
    Color HighlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color PressedColor{0.78f, 0.78f, 0.78f, 1};
    Color SelectedColor{0.96f, 0.96f, 0.96f, 1};
    Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float ColorMultiplier = 1.0f;
    float FadeDuration = 0.1f;

    ENGINE_FIELDS(ColorBlock);
};

}  // namespace engine::ui
