/*
 * Sends pointer clicks and calls from code through one path, so the interactable check covers
 * both.
 */
#include "engine/ui/Button.h"
#include "engine/core/ComponentRegistry.h"

namespace engine::ui {

void Button::Press() {
    if (!IsInteractable())
        return;
    _onClick.Raise();
    _clicks.OnNext(Unit{});
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    Press();
}

}  // namespace engine::ui

ENGINE_REGISTER_COMPONENT(engine::ui::Button);
