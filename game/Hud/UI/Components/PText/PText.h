#pragma once

#include "engine/core/Component.h"
#include "game/Hud/UI/Components/PText/PTextBase.h"

namespace game::UI::Components {

// Writes one text into several text fields, in list order (the screens' and the sleep controls' holder).
class PText final : public PTextBase {
public:
    ENGINE_COMPONENT(PText)
};

}  // namespace game::UI::Components
