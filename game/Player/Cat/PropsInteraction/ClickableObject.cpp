/*
 * Relays pointer calls to the three events; presses and releases pass straight through, while a
 * click first has to get past ClickAvailable.
 */
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/ComponentInjector.h"
#include "game/Player/InputRelated/IInputStateService.h"

namespace game::Cat::PropsInteraction {

void ClickableObject::PointerDown() {
    _onPointerDown.Raise();
}

void ClickableObject::PointerUp() {
    _onPointerUp.Raise();
}

void ClickableObject::Click() {
    if (ClickAvailable()) {
        _onClick.Raise();
    }
}

bool ClickableObject::ClickAvailable() const {
    // The ignore flag is tested first, so such a prop is clickable even with no input service;
    // otherwise a missing service means no clicks.
    return _ignoreInputState || (Get<InputRelated::IInputStateService>() &&
                                 Get<InputRelated::IInputStateService>()->CurrentInputState().Value() ==
                                     InputRelated::InputState::INPUT);
}

void ClickableObject::ClearAllSubscriptions() {
    // Assigning a fresh event keeps references obtained from OnClick valid.
    _onClick = engine::Event<>();
}

}  // namespace game::Cat::PropsInteraction

ENGINE_REGISTER_COMPONENT(game::Cat::PropsInteraction::ClickableObject);
