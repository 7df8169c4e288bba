/*
 * Works out a widget's state from its own switch, its canvas groups and the event system's
 * pointer, and shows it as a tint on a graphic. Update() polls the state and moves the tint a step
 * closer to that state's colour, so no event has to announce a change. Code that ends the tinting
 * of a graphic resets its tint, since Update() will not touch it again.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/json/FieldVisitor.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

namespace {

// Walks up from the object, which itself counts, so hovering over a child such as a label also
// highlights the widget. A null object gives false.
bool IsSelfOrAncestorOf(const GameObject& self, GameObject* object) {
    for (Transform* t = object ? &object->GetTransform() : nullptr; t != nullptr; t = t->Parent()) {
        if (&t->GetGameObject() == &self)
            return true;
    }
    return false;
}

Color MoveTowards(const Color& from, const Color& to, float step) {
    Color out;
    for (int i = 0; i < 4; ++i) {
        const float d = to[i] - from[i];
        // Lands exactly on the target once a channel is within one step, so it cannot overshoot:
        // from 0.2 to 1 with step 0.25 gives 0.45, 0.7, 0.95, 1.
        out[i] = std::fabs(d) <= step ? to[i] : from[i] + std::copysign(step, d);
    }
    return out;
}

}  // namespace

bool Selectable::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::InteractableOf(GetGameObject());
}

Graphic* Selectable::TargetGraphic() const {
    // _targetSet makes an explicit null mean no graphic at all. A graphic that arrived through the
    // visited fields leaves that flag unset, hence the second test.
    return _targetSet || _targetGraphic ? _targetGraphic.Get() : GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // Must run before the new graphic is stored, while TargetGraphic() still finds the old one.
    if (Graphic* old = TargetGraphic(); old != nullptr && old != graphic)
        old->SetTintColor(Color(1, 1, 1, 1));
    _targetGraphic = graphic;
    _targetSet = true;
}

void Selectable::SetTransition(SelectableTransition transition) {
    _transition = transition;
    if (transition == SelectableTransition::None) {
        if (Graphic* graphic = TargetGraphic())
            graphic->SetTintColor(Color(1, 1, 1, 1));
    }
}

SelectionState Selectable::CurrentSelectionState() const {
    // The order of the tests is the priority: disabled, pressed, highlighted, selected. A press
    // must belong to this very object, and it holds while the button is down even if the pointer
    // has left the widget.
    if (!IsInteractable())
        return SelectionState::Disabled;
    const EventSystem* events = EventSystem::Current();
    if (events == nullptr)
        return SelectionState::Normal;
    const GameObject& self = GetGameObject();
    const PointerEventData& pointer = events->Pointer();
    if (pointer.PointerPress.Get() == &self && Input::GetMouseButton(0))
        return SelectionState::Pressed;
    if (IsSelfOrAncestorOf(self, pointer.PointerEnter.Get()))
        return SelectionState::Highlighted;
    if (events->CurrentSelectedGameObject() == &self)
        return SelectionState::Selected;
    return SelectionState::Normal;
}

Color Selectable::TargetTint(SelectionState state) const {
    Color c = _colors.NormalColor;
    switch (state) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            c = _colors.HighlightedColor;
            break;
        case SelectionState::Pressed:
            c = _colors.PressedColor;
            break;
        case SelectionState::Selected:
            c = _colors.SelectedColor;
            break;
        case SelectionState::Disabled:
            c = _colors.DisabledColor;
            break;
    }
    return c * _colors.ColorMultiplier;
}

void Selectable::Update() {
    if (_transition != SelectableTransition::ColorTint)
        return;
    Graphic* graphic = TargetGraphic();
    if (graphic == nullptr)
        return;
    const Color target = TargetTint(CurrentSelectionState());
    const float duration = _colors.FadeDuration;
    // Every channel covers the whole way (at most 1) in the fade duration.
    const float step = duration > 0.0f ? engine::Time::UnscaledDeltaTime() / duration : 1.0f;
    // With a fade of 0.1 s, a frame of 0.02 s moves each channel by up to 0.2. The lower bound of
    // 0 matters because copysign would turn a negative step into a forward one.
    graphic->SetTintColor(MoveTowards(graphic->TintColor(), target, std::max(step, 0.0f)));
}

void Selectable::OnDisable() {
    // A switched-off widget shows its normal look again when it comes back.
    if (_transition == SelectableTransition::ColorTint) {
        // Set at once, without a fade.
        if (Graphic* graphic = TargetGraphic())
            graphic->SetTintColor(_colors.NormalColor * _colors.ColorMultiplier);
    }
}

void Selectable::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_interactable));
    visitor(ENGINE_FIELD(_transition));
    visitor(ENGINE_FIELD(_targetGraphic));
    visitor(ENGINE_FIELD(_colors));
}

}  // namespace engine::ui
