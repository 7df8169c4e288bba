#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game::UI::Components {

// Writes one text into several text fields, in list order.
class PText final : public engine::Component {
public:
    ENGINE_COMPONENT(PText)

    void Fields(engine::FieldVisitor& visitor) override;

    const std::string& Text() const noexcept { return _text; }
    void SetText(std::string newText);

private:
    std::string _text;
    std::vector<engine::Ref<engine::ui::Text>> _texts;
};

}  // namespace game::UI::Components
