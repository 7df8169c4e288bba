#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

namespace game::UI::Root::Screens::Shop::ManualLayout {

// Further content that a fitted text rectangle must also hold (an icon beside or below the text),
// with the padding added together with it.
struct ExtraWrappingContent {
    ENGINE_TYPE_NAME(ExtraWrappingContent)

    engine::Ref<engine::ui::RectTransform> m_rectTransform;
    float m_extraPadding = 0.0f;

    engine::ui::RectTransform* RectTransform() const { return m_rectTransform.Get(); }
    float ExtraPadding() const noexcept { return m_extraPadding; }

    ENGINE_FIELDS(ExtraWrappingContent);
};

}  // namespace game::UI::Root::Screens::Shop::ManualLayout
