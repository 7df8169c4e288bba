#pragma once

#include "engine/core/Event.h"
#include "engine/json/Fields.h"
#include "engine/rx/Observable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

// An on/off switch flipped by a click while interactable. OnValueChanged runs on every change; the
// value stream gives the current value first, then each change. In a group, turning it on turns the
// group's others off, and a click leaves it on unless the group allows switching off. Its graphic (a
// check mark, say) is enabled exactly while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    ENGINE_COMPONENT(Toggle)

    ENGINE_FIELDS(Toggle);

    bool IsOn() const { return _value.Value(); }
    void SetIsOn(bool on);
    ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);
    Graphic* GetGraphic() const { return _graphic.Get(); }
    Event<bool>& OnValueChanged() noexcept { return _onValueChanged; }
    Observable<bool> OnValueChangedAsObservable() const { return _value.AsObservable(); }

    void OnPointerClick(PointerEventData& eventData) override;
    // Takes the serialized value (a template's or a copy's) without raising a change.
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowGraphic();

    // Serialized mirror of _value.
    bool _isOn = false;
    Ref<ToggleGroup> _group;
    Ref<Graphic> _graphic;
    ReactiveProperty<bool> _value{false};
    Event<bool> _onValueChanged;
};

}  // namespace engine::ui
