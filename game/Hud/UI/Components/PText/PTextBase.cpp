/*
 * Stores the text, then copies it to each label that is present.
 */
#include "game/Hud/UI/Components/PText/PTextBase.h"

#include <utility>

#include "engine/json/FieldVisitor.h"

namespace game::UI::Components {

void PTextBase::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_text));
    visitor(ENGINE_FIELD(_texts));
}

void PTextBase::SetText(std::string newText) {
    _text = std::move(newText);
    for (const engine::Ref<engine::ui::Text>& text : _texts) {
        // Empty references are skipped; the stored text changes even when no label exists.
        if (engine::ui::Text* target = text.Get()) {
            target->SetText(_text);
        }
    }
}

}  // namespace game::UI::Components
