/*
 * Turns a click on one key into a KeyboardClick on its letter screen, carrying the key's index.
 * Start adds the handler and OnDestroy removes it, with _subscribed recording whether there is
 * anything to remove.
 */
#include "game/Hud/UI/Root/Screens/LetterScreen/LetterKeyboardKey.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Hud/UI/Root/Screens/LetterScreen/LetterScreen.h"

namespace game::UI::Root::Screens {

void LetterKeyboardKey::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_button), engine::Required);
    v(ENGINE_FIELD(_letterScreen), engine::Required);
    v(ENGINE_FIELD(_icon));
    // The screen raises this index unchanged in its event, so the range set here also bounds what
    // listeners get from a key.
    v(ENGINE_FIELD(_keyIndex), engine::Range(0, 99));
}

void LetterKeyboardKey::Start() {
    if (engine::ui::Button* button = _button.Get()) {
        button->OnClick().Add(this, &LetterKeyboardKey::Click);
        _subscribed = true;
    }
}

void LetterKeyboardKey::OnDestroy() {
    if (_subscribed) {
        _subscribed = false;
        if (engine::ui::Button* button = _button.Get()) {
            button->OnClick().Remove(this, &LetterKeyboardKey::Click);
        }
    }
}

void LetterKeyboardKey::SetIcon(std::shared_ptr<engine::Sprite> sprite) {
    if (engine::ui::Image* icon = _icon.Get()) {
        icon->SetSprite(std::move(sprite));
    }
}

void LetterKeyboardKey::Click() {
    // A key whose screen is gone ignores the click.
    if (LetterScreen* letter = _letterScreen.Get()) {
        letter->KeyboardClick(_keyIndex);
    }
}

}  // namespace game::UI::Root::Screens

ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::LetterKeyboardKey);
