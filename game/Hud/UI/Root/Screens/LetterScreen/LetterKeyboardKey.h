#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/json/Fields.h"

#include <memory>

namespace engine {
class Sprite;
}

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game::UI::Root::Screens {

class LetterScreen;

// One key of the letter's emoji keyboard: a click on its button calls the letter's KeyboardClick with
// the key's index (the digits of the prize codes).
class LetterKeyboardKey final : public engine::Component {
    ENGINE_COMPONENT(LetterKeyboardKey)

public:
    int KeyIndex() const noexcept { return _keyIndex; }
    void Click();
    // The emoji the key shows.
    void SetIcon(std::shared_ptr<engine::Sprite> sprite);

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(LetterKeyboardKey);

private:
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<LetterScreen> _letterScreen;
    engine::Ref<engine::ui::Image> _icon;
    int _keyIndex = 0;
    bool _subscribed = false;
};

}  // namespace game::UI::Root::Screens
