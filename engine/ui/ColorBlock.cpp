/*
 * Passes the state tints, the multiplier and the fade time to a field visitor, one after the other
 * in declaration order.
 */
#include "engine/ui/ColorBlock.h"

#include "engine/json/FieldVisitor.h"

namespace engine::ui {

void ColorBlock::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(NormalColor));
    v(ENGINE_FIELD(HighlightedColor));
    v(ENGINE_FIELD(PressedColor));
    v(ENGINE_FIELD(SelectedColor));
    v(ENGINE_FIELD(DisabledColor));
    v(ENGINE_FIELD(ColorMultiplier));
    v(ENGINE_FIELD(FadeDuration));
}

}  // namespace engine::ui
