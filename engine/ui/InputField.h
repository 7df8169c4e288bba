#pragma once

#include <string>
#include <string_view>
#include "engine/json/Fields.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Graphic;
class Text;

// An editable text. A click while interactable starts editing and makes the field the selected
// object; selecting anything else, Submit() or disabling ends it (OnEndEdit). While editing,
// ProcessText() appends typed text (as the platform's text input delivers it) and Backspace() removes
// the last character. The text shows in TextComponent(), as plain text and with a caret while
// editing; Placeholder() shows instead while the text is empty. CharacterLimit() (0: none) counts
// characters, not bytes; a single-line field drops line breaks. Every change raises OnValueChanged.
class InputField : public Selectable, public IPointerClickHandler {
public:
    ENGINE_COMPONENT(InputField)

    ENGINE_FIELDS(InputField);

    static constexpr const char* CARET = "|";

    const std::string& GetText() const noexcept { return _text; }
    // Limited and, for a single line, without line breaks.
    void SetText(std::string text);
    int CharacterLimit() const noexcept { return _characterLimit; }
    // Also shortens the current text. Negative counts as 0.
    void SetCharacterLimit(int limit);
    bool MultiLine() const noexcept { return _multiLine; }
    void SetMultiLine(bool multiLine) noexcept { _multiLine = multiLine; }

    Text* TextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    bool IsFocused() const noexcept { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();
    // Input while focused; ignored otherwise.
    void ProcessText(std::string_view utf8);
    void Backspace();
    void Submit();

    Event<const std::string&>& OnValueChanged() noexcept { return _onValueChanged; }
    Event<const std::string&>& OnEndEdit() noexcept { return _onEndEdit; }

    void OnPointerClick(PointerEventData& eventData) override;
    void Update() override;
    void OnDisable() override;

private:
    void Apply(std::string text);
    void Show();

    std::string _text;
    int _characterLimit = 0;
    bool _multiLine = false;
    bool _focused = false;
    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;
    Event<const std::string&> _onValueChanged;
    Event<const std::string&> _onEndEdit;
};

}  // namespace engine::ui
