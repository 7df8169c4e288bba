#include "engine/ui/Toggle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
    if (on == _value.Value())
        return;
    _isOn = on;
    _value.SetValue(on);
    _onValueChanged.Raise(on);
}

void Toggle::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_isOn));
}

void Toggle::Awake() {
    if (_isOn != _value.Value())
        _value.SetValue(_isOn);
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/) {
    if (IsInteractable())
        SetIsOn(!IsOn());
}

}  // namespace engine::ui

ENGINE_REGISTER_COMPONENT(engine::ui::Toggle);
