/*
 * Fits a rectangle to its text plus optional extra content. Recalculate measures the text,
 * optionally runs the sub-layouts, adds up both dimensions and finally writes only those the wrap
 * mode selects. Since both totals are always computed, the mode matters only at the final write.
 */
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualTextFitter.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/json/FieldVisitor.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/RectSetters.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/TextPresence.h"

namespace game::UI::Root::Screens::Shop::ManualLayout {

void ManualTextFitter::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(m_textToFit));
    visitor(ENGINE_FIELD(m_minWidth));
    visitor(ENGINE_FIELD(m_minHeight));
    visitor(ENGINE_FIELD(m_wrapMode));
    visitor(ENGINE_FIELD(m_extraWrappingContent));
    visitor(ENGINE_FIELD(m_extraPaddings));
    visitor(ENGINE_FIELD(m_paddings));
    visitor(ENGINE_FIELD(m_recalculateSubLayouts));
}

void ManualTextFitter::Init() {
    AbstractManualLayout::Init();
    m_textToFit = GetComponent<engine::ui::Text>();
}

void ManualTextFitter::Recalculate() {
    // Covers a recalculation that finds no text reference, for example because Init found no text
    // or has not run.
    if (!m_textToFit) {
        m_textToFit = GetComponent<engine::ui::Text>();
    }
    engine::ui::RectTransform& rect = Rect();
    // Taken before the sub-layouts run; an axis that is not fitted gets this value back at the
    // end.
    const engine::Vector2 size = rect.SizeDelta();
    const engine::ui::Text* text = m_textToFit.Get();
    const float preferredWidth = text != nullptr ? text->PreferredWidth() : 0.0f;
    const float preferredHeight = text != nullptr ? text->PreferredHeight() : 0.0f;
    const bool hasText = text != nullptr && HasVisibleText(text->GetText());

    // Runs before the extra content is measured, so size changes made by the sub-layouts are
    // counted.
    if (m_recalculateSubLayouts) {
        RecalculateSubLayouts();
    }

    // The fitted axes take the text's size (at least the minimum), the active extra content and the
    // paddings; the others keep the current size.
    const bool fitWidth = m_wrapMode == WrapMode::Horizontal || m_wrapMode == WrapMode::Both;
    const bool fitHeight = m_wrapMode == WrapMode::Vertical || m_wrapMode == WrapMode::Both;
    // The minimum applies to the text alone, and the extras come on top. With minimum 5, text
    // width 40, an active icon of 30 with padding 4 and m_paddings.x of 6, the width is 40 + 34 +
    // 6 = 80; blank text gives 45.
    float width = hasText ? std::max(m_minWidth, preferredWidth) : m_minWidth;
    float height = hasText ? std::max(m_minHeight, preferredHeight) : m_minHeight;
    for (const ExtraWrappingContent& extra : m_extraWrappingContent) {
        const engine::ui::RectTransform* content = extra.RectTransform();
        if (content != nullptr && content->GetGameObject().ActiveSelf()) {
            // The one extra padding value is added once to each axis, not once per side.
            width += content->SizeDelta().x + extra.ExtraPadding();
            height += content->SizeDelta().y + extra.ExtraPadding();
        }
    }
    if (m_extraPaddings) {
        width += m_paddings.x;
        height += m_paddings.y;
    }
    RectSetters::Size(rect, {fitWidth ? width : size.x, fitHeight ? height : size.y});
}

}  // namespace game::UI::Root::Screens::Shop::ManualLayout

ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::Shop::ManualLayout::ManualTextFitter);
