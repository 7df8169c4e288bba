#pragma once

#include <vector>
#include "engine/json/Fields.h"

#include "engine/core/Ref.h"
#include "engine/json/EnumNames.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/AbstractManualLayout.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ExtraWrappingContent.h"

namespace game::UI::Root::Screens::Shop::ManualLayout {

// Sizes its own rectangle to its text (the text on the same object, when the template names none):
// the height, the width or both follow the text's preferred size, never below the minimum, plus the
// active extra content and the paddings. An empty or blank text takes the minimum.
class ManualTextFitter final : public AbstractManualLayout {
public:
    ENGINE_COMPONENT(ManualTextFitter)

    enum class WrapMode { Vertical = 0, Horizontal = 1, Both = 2 };
    ENGINE_MEMBER_ENUM_NAMES(WrapMode, Vertical, Horizontal, Both);

    ENGINE_FIELDS(ManualTextFitter);
    void Recalculate() override;
    void Init() override;

private:
    engine::Ref<engine::ui::Text> m_textToFit;
    float m_minWidth = 5.0f;
    float m_minHeight = 5.0f;
    WrapMode m_wrapMode = WrapMode::Vertical;
    std::vector<ExtraWrappingContent> m_extraWrappingContent;
    bool m_extraPaddings = false;
    engine::Vector2 m_paddings;
    bool m_recalculateSubLayouts = false;
};

}  // namespace game::UI::Root::Screens::Shop::ManualLayout
