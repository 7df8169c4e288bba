#pragma once

#include "engine/core/Event.h"
#include "engine/json/Fields.h"
#include "engine/rx/Observable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// An on/off switch flipped by a click while interactable. OnValueChanged runs on every change; the
// value stream gives the current value first, then each change.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    ENGINE_COMPONENT(Toggle)

    ENGINE_FIELDS(Toggle);

    bool IsOn() const { return _value.Value(); }
    void SetIsOn(bool on);
    Event<bool>& OnValueChanged() noexcept { return _onValueChanged; }
    Observable<bool> OnValueChangedAsObservable() const { return _value.AsObservable(); }

    void OnPointerClick(PointerEventData& eventData) override;
    // Takes the serialized value (a template's or a copy's) without raising a change.
    void Awake() override;

private:
    // Serialized mirror of _value.
    bool _isOn = false;
    ReactiveProperty<bool> _value{false};
    Event<bool> _onValueChanged;
};

}  // namespace engine::ui
