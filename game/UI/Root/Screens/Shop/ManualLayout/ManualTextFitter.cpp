/*
 * Resizes a rect to fit its text, plus any extra content and paddings, along the axes chosen by
 * m_wrapMode. Recalculate takes the larger of the text's preferred size and the minimum, adds the
 * extras that are switched on, and writes the size back. An axis outside the wrap mode keeps the
 * size it had at the start.
 */
#include "game/UI/Root/Screens/Shop/ManualLayout/ManualTextFitter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/json/FieldVisitor.h"
#include "game/UI/Root/Screens/Shop/ManualLayout/RectSetters.h"
#include "game/UI/Root/Screens/Shop/ManualLayout/TextPresence.h"

namespace game::UI::Root::Screens::Shop::ManualLayout {

void ManualTextFitter::Fields(engine::FieldVisitor& visitor) {
    // The base class's fields are visited through this call; leaving it out would drop them.
    AbstractManualLayout::Fields(visitor);
    visitor("m_textToFit", m_textToFit);
    visitor("m_minWidth", m_minWidth);
    visitor("m_minHeight", m_minHeight);
    visitor("m_wrapMode", m_wrapMode);
    visitor("m_extraWrappingContent", m_extraWrappingContent);
    visitor("m_extraPaddings", m_extraPaddings);
    visitor("m_paddings", m_paddings);
    visitor("m_recalculateSubLayouts", m_recalculateSubLayouts);
}

void ManualTextFitter::Init() {
    AbstractManualLayout::Init();
    // This replaces whatever text the field held before with the one on the same object.
    m_textToFit = GetComponent<engine::ui::Text>();
}

void ManualTextFitter::Recalculate() {
    // Recalculate may run while the reference is still empty, so the lookup is repeated here.
    if (!m_textToFit) {
        m_textToFit = GetComponent<engine::ui::Text>();
    }
    engine::ui::RectTransform& rect = Rect();
    const engine::Vector2 size = rect.SizeDelta();
    const engine::ui::Text* text = m_textToFit.Get();
    const float preferredWidth = text != nullptr ? text->PreferredWidth() : 0.0f;
    const float preferredHeight = text != nullptr ? text->PreferredHeight() : 0.0f;
    // Text that HasVisibleText rejects is treated like no text: the minimum is used, whatever size
    // the text component reports.
    const bool hasText = text != nullptr && HasVisibleText(text->GetText());

    // Nested layouts are updated before the extras are measured, since they may change the sizes
    // read below.
    if (m_recalculateSubLayouts) {
        RecalculateSubLayouts();
    }

    const auto isActive = [](const ExtraWrappingContent& extra) {
        const engine::ui::RectTransform* content = extra.RectTransform();
        // ActiveSelf looks at the object's own switch, so extras under a hidden parent still
        // count.
        return content != nullptr && content->GetGameObject().ActiveSelf();
    };

    float width = size.x;
    float height = size.y;
    switch (m_wrapMode) {
        case WrapMode::Vertical:
            // The minimum applies to the text alone, and extras and paddings come on top. With
            // m_minHeight 30, a preferred height of 48, an active extra 20 high with padding 4 and
            // m_paddings.y 6, the height is 48 + 20 + 4 + 6 = 78.
            height = hasText && preferredHeight > m_minHeight ? preferredHeight : m_minHeight;
            for (const ExtraWrappingContent& extra : m_extraWrappingContent) {
                if (isActive(extra)) {
                    height += extra.RectTransform()->SizeDelta().y + extra.ExtraPadding();
                }
            }
            if (m_extraPaddings) {
                height += m_paddings.y;
            }
            break;
        case WrapMode::Horizontal:
            width = hasText && preferredWidth > m_minWidth ? preferredWidth : m_minWidth;
            for (const ExtraWrappingContent& extra : m_extraWrappingContent) {
                if (isActive(extra)) {
                    width += extra.RectTransform()->SizeDelta().x + extra.ExtraPadding();
                }
            }
            if (m_extraPaddings) {
                width += m_paddings.x;
            }
            break;
        case WrapMode::Both:
            width = hasText ? std::max(m_minWidth, preferredWidth) : m_minWidth;
            height = hasText ? std::max(m_minHeight, preferredHeight) : m_minHeight;
            for (const ExtraWrappingContent& extra : m_extraWrappingContent) {
                if (isActive(extra)) {
                    // In this mode an extra adds to both axes, and so does its single padding: one
                    // of 10 by 20 with padding 4 adds 14 to the width and 24 to the height.
                    width += extra.RectTransform()->SizeDelta().x + extra.ExtraPadding();
                    height += extra.RectTransform()->SizeDelta().y + extra.ExtraPadding();
                }
            }
            if (m_extraPaddings) {
                width += m_paddings.x;
                height += m_paddings.y;
            }
            break;
    }
    RectSetters::Size(rect, {width, height});
}

}  // namespace game::UI::Root::Screens::Shop::ManualLayout
