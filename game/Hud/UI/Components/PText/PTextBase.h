#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game::UI::Components {

// The text holder behind both PText components: writes one text into several text fields, in list
// order.
class PTextBase : public engine::Component {
public:
    ENGINE_FIELDS(PTextBase);

    const std::string& Text() const noexcept { return _text; }
    void SetText(std::string newText);

private:
    std::string _text;
    std::vector<engine::Ref<engine::ui::Text>> _texts;
};

}  // namespace game::UI::Components
