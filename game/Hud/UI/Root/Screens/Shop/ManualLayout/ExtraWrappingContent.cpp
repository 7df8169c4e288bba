/*
 * Hands the rectangle reference and its padding to a field visitor, one after the other, reference
 * first.
 */
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ExtraWrappingContent.h"

#include "engine/json/FieldVisitor.h"

namespace game::UI::Root::Screens::Shop::ManualLayout {

void ExtraWrappingContent::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(m_rectTransform));
    visitor(ENGINE_FIELD(m_extraPadding));
}

}  // namespace game::UI::Root::Screens::Shop::ManualLayout
