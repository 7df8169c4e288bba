/*
 * Keeps the live state in _value and its serialized copy in _isOn. A change passes through the
 * value stream, the graphic and the group before the event is raised. Clicks and the group both go
 * through SetIsOn, so they have the same effects.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
    // Toggles that are already off stop here when their group turns the others off, so they raise
    // nothing.
    if (on == _value.Value())
        return;
    _isOn = on;
    _value.SetValue(on);
    ShowGraphic();
    if (on) {
        if (ToggleGroup* group = _group.Get()) {
            group->RegisterToggle(*this);
            // The group acts before the event below, so this toggle's listeners run after the
            // others were told to go off.
            group->NotifyToggleOn(*this);
        }
    }
    _onValueChanged.Raise(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) {
        old->UnregisterToggle(*this);
    }
    _group.Reset(group);
    if (group) {
        group->RegisterToggle(*this);
    }
}

void Toggle::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_isOn));
    visitor(ENGINE_FIELD(_group));
    visitor(ENGINE_FIELD(_graphic));
}

void Toggle::ShowGraphic() {
    if (Graphic* graphic = _graphic.Get()) {
        graphic->SetEnabled(_value.Value());
    }
}

void Toggle::Awake() {
    if (_isOn != _value.Value())
        _value.SetValue(_isOn);
    ShowGraphic();
    if (ToggleGroup* group = _group.Get()) {
        group->RegisterToggle(*this);
    }
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = _group.Get()) {
        group->UnregisterToggle(*this);
    }
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/) {
    if (!IsInteractable())
        return;
    const ToggleGroup* group = _group.Get();
    if (IsOn() && group && !group->AllowSwitchOff())
        return;
    SetIsOn(!IsOn());
}

}  // namespace engine::ui

ENGINE_REGISTER_COMPONENT(engine::ui::Toggle);
