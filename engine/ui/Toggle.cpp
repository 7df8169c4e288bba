#include "engine/ui/Toggle.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
    if (on == _value.Value())
        return;
    _value.SetValue(on);
    _onValueChanged.Raise(on);
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/) {
    if (IsInteractable())
        SetIsOn(!IsOn());
}

}  // namespace engine::ui
