#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game::UI::Common {

// The shop cells' text holder: writes one text into several text fields, in list order. Registered as
// "Common.PText" (the other screens use Components::PText).
class PText final : public engine::Component {
public:
    static constexpr std::string_view StaticTypeName() noexcept { return "Common.PText"; }
    std::string_view GetTypeName() const noexcept override { return StaticTypeName(); }

    void Fields(engine::FieldVisitor& visitor) override;

    const std::string& Text() const noexcept { return _text; }
    void SetText(std::string newText);

private:
    std::string _text;
    std::vector<engine::Ref<engine::ui::Text>> _texts;
};

}  // namespace game::UI::Common
