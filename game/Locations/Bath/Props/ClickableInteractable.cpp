/*
 * Turns taps on a clickable into an on/off state and announces each change through two events.
 * Start sets the first state, hooks the subclass's two handlers to those events and then raises
 * the matching one. Later taps flip the state and raise again, and OnDestroy takes the three
 * subscriptions back.
 */
#include "game/Locations/Bath/Props/ClickableInteractable.h"

#include "engine/json/FieldVisitor.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"

namespace game::Locations::Bath::Props {

void ClickableInteractable::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_clickableObject), engine::Required);
    v(ENGINE_FIELD(_activateOnStart));
}

void ClickableInteractable::Start() {
    if (_activateOnStart) {
        Activate();
    } else {
        Deactivate();
    }
    if (auto* clickable = _clickableObject.Get()) {
        _click = clickable->OnClick().Add(this, &ClickableInteractable::OnClick);
    }
    // Both hooks must be subscribed before SetInteractableState raises below, or the subclass
    // would miss the starting state.
    _activateHandle = _onActivate.Add([this] { OnInteractionActivate(); });
    _deactivateHandle = _onDeactivate.Add([this] { OnInteractionDeactivate(); });
    SetInteractableState();
}

void ClickableInteractable::OnClick() {
    if (IsActive()) {
        Deactivate();
    } else {
        Activate();
    }
    SetInteractableState();
}

void ClickableInteractable::SetInteractableState() {
    if (IsActive()) {
        _onActivate.Raise();
    } else {
        _onDeactivate.Raise();
    }
}

void ClickableInteractable::OnDestroy() {
    if (auto* clickable = _clickableObject.Get()) {
        clickable->OnClick().Remove(_click);
    }
    _onActivate.Remove(_activateHandle);
    _onDeactivate.Remove(_deactivateHandle);
}

}  // namespace game::Locations::Bath::Props
