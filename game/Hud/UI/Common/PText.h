#pragma once

#include <string_view>

#include "game/Hud/UI/Components/PText/PTextBase.h"

namespace game::UI::Common {

// The shop cells' text holder: writes one text into several text fields, in list order. Registered as
// "Common.PText" (the other screens use Components::PText).
class PText final : public Components::PTextBase {
public:
    static constexpr std::string_view StaticTypeName() noexcept { return "Common.PText"; }
    std::string_view GetTypeName() const noexcept override { return StaticTypeName(); }
};

}  // namespace game::UI::Common
