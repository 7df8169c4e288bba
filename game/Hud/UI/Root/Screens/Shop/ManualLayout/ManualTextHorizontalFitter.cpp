/*
 * Fits only the width of a rectangle to its text and writes the height back as it was. Sub-layouts
 * run first, then the text reference is filled in if empty, and the width is chosen from the
 * measured text or the minimum.
 */
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualTextHorizontalFitter.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/json/FieldVisitor.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/RectSetters.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/TextPresence.h"

namespace game::UI::Root::Screens::Shop::ManualLayout {

void ManualTextHorizontalFitter::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(m_textToFit));
    visitor(ENGINE_FIELD(m_minWidth));
}

void ManualTextHorizontalFitter::Init() {
    AbstractManualLayout::Init();
    m_textToFit = GetComponent<engine::ui::Text>();
}

void ManualTextHorizontalFitter::Recalculate() {
    RecalculateSubLayouts();
    if (!m_textToFit) {
        m_textToFit = GetComponent<engine::ui::Text>();
    }
    const engine::ui::Text* text = m_textToFit.Get();
    // A missing text is treated like a blank one. With minimum 25, a preferred width of 40 gives
    // 40, while 10 or blank text gives 25.
    const float width = text != nullptr && HasVisibleText(text->GetText())
                            ? std::max(text->PreferredWidth(), m_minWidth)
                            : m_minWidth;
    engine::ui::RectTransform& rect = Rect();
    // The height is read after the sub-layouts have run, so a change they made to it is kept.
    RectSetters::Size(rect, {width, rect.SizeDelta().y});
}

}  // namespace game::UI::Root::Screens::Shop::ManualLayout

ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::Shop::ManualLayout::ManualTextHorizontalFitter);
