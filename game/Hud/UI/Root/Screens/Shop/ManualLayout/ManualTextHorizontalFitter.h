#pragma once

#include "engine/core/Ref.h"
#include "engine/json/Fields.h"
#include "engine/ui/Text.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/AbstractManualLayout.h"

namespace game::UI::Root::Screens::Shop::ManualLayout {

// Sizes its own width to its text's preferred width, never below the minimum; blank text takes the
// minimum. Sub-layouts first.
class ManualTextHorizontalFitter final : public AbstractManualLayout {
public:
    ENGINE_COMPONENT(ManualTextHorizontalFitter)

    ENGINE_FIELDS(ManualTextHorizontalFitter);
    void Recalculate() override;
    void Init() override;

private:
    engine::Ref<engine::ui::Text> m_textToFit;
    float m_minWidth = 5.0f;
};

}  // namespace game::UI::Root::Screens::Shop::ManualLayout
