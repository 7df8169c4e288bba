/*
 * Keeps an editable UTF-8 string and the focus that decides whether typed input reaches it. Every
 * text change made by the methods goes through Apply(), which filters, limits, stores, redraws and
 * then notifies. Activation sets the focus and selects the object; Update() watches selection,
 * interactability and presses, and ends the edit through DeactivateInputField(), as Submit() and
 * OnDisable() do.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/json/FieldVisitor.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

bool IsContinuation(char c) {
    // UTF-8 bytes after the first of a character have the top bits 10, such as the A9 in C3 A9.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The first `limit` characters (UTF-8), never cutting one in two.
std::string Limited(std::string text, int limit) {
    if (limit <= 0)
        return text;
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only lead bytes are counted, and the cut falls just before the first one over the limit.
        // With limit 2, the bytes 61 C3 A9 62 are cut to 61 C3 A9.
        if (!IsContinuation(text[i]) && ++count > limit) {
            text.resize(i);
            break;
        }
    }
    return text;
}

}  // namespace

void InputField::SetText(std::string text) {
    Apply(std::move(text));
}

void InputField::Apply(std::string text) {
    // Line breaks go before the limit is applied, so they use up none of it: "a\nb" with limit 2
    // stays "ab".
    if (!_multiLine)
        std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    text = Limited(std::move(text), _characterLimit);
    // Unchanged text raises no event, which also stops a handler that sets the same text again
    // from looping.
    if (text == _text)
        return;
    _text = std::move(text);
    Show();
    _onValueChanged.Raise(_text);
}

void InputField::SetCharacterLimit(int limit) {
    _characterLimit = std::max(limit, 0);
    Apply(_text);
}

void InputField::SetTextComponent(Text* text) {
    _textComponent = text;
    Show();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = placeholder;
    Show();
}

void InputField::ActivateInputField() {
    if (!IsInteractable())
        return;
    _focused = true;
    // Without this selection, the next Update() would see another object selected and end the
    // edit.
    if (EventSystem* events = EventSystem::Current())
        events->SetSelectedGameObject(&GetGameObject());
    Show();
}

void InputField::DeactivateInputField() {
    if (!_focused)
        return;
    // Focus is cleared before the redraw, so the caret goes, and before the event, so a handler
    // that deactivates again returns at once.
    _focused = false;
    Show();
    _onEndEdit.Raise(_text);
}

void InputField::ProcessText(std::string_view utf8) {
    if (_focused && !utf8.empty())
        Apply(_text + std::string(utf8));
}

void InputField::Backspace() {
    if (!_focused || _text.empty())
        return;
    std::string text = _text;
    std::size_t end = text.size() - 1;
    // Steps back to the lead byte so a whole character goes: 61 C3 A9 becomes 61.
    while (end > 0 && IsContinuation(text[end]))
        --end;
    text.resize(end);
    Apply(std::move(text));
}

void InputField::Submit() {
    DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData& /*eventData*/) {
    ActivateInputField();
}

void InputField::Update() {
    Selectable::Update();
    if (!_focused)
        return;
    const EventSystem* events = EventSystem::Current();
    if (!IsInteractable() || (events != nullptr && events->CurrentSelectedGameObject() != &GetGameObject())) {
        DeactivateInputField();
        return;
    }
    // A press anywhere else, even on nothing, ends the edit.
    if (events != nullptr && Input::GetMouseButtonDown(0)) {
        bool onField = false;
        GameObject* hit = events->Pointer().PointerCurrentRaycast.Object;
        // The hit may be a child, such as the text graphic, so its parents are searched for this
        // field.
        for (Transform* t = hit ? &hit->GetTransform() : nullptr; t != nullptr && !onField; t = t->Parent())
            onField = &t->GetGameObject() == &GetGameObject();
        if (!onField)
            DeactivateInputField();
    }
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Show() {
    if (Text* text = _textComponent.Get()) {
        // Typed markup must appear literally. The caret is added only to the shown string, never
        // to the stored text.
        text->SetSupportRichText(false);
        text->SetText(_focused ? _text + CARET : _text);
    }
    if (Graphic* placeholder = _placeholder.Get())
        placeholder->SetEnabled(_text.empty());
}

void InputField::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_text));
    visitor(ENGINE_FIELD(_characterLimit));
    visitor(ENGINE_FIELD(_multiLine));
    visitor(ENGINE_FIELD(_textComponent));
    visitor(ENGINE_FIELD(_placeholder));
}

}  // namespace engine::ui

ENGINE_REGISTER_COMPONENT(engine::ui::InputField);
