/*
 * Turns input records into aiming: a press starts the rotation loop, drags feed it positions, and
 * a release or destruction cancels it through the shared `_token`.
 */
#include "game/World/Weapons/WeaponsCommon/WeaponAutomatic.h"

#include "engine/json/FieldVisitor.h"

namespace game::Weapons {

using InputRelated::InputTriggerType;

void WeaponAutomatic::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_rotation));
}

void WeaponAutomatic::HandleInput(const InputRelated::InputData& data) {
    switch (data.TriggerType()) {
        case InputTriggerType::PointerDown:
            PointerDown(data.Position());
            break;
        case InputTriggerType::PointerUp:
            PointerUp();
            break;
        case InputTriggerType::Drag:
            Pointer(data.Position());
            break;
        default:
            break;  // begin-drag, end-drag and anything else
    }
}

void WeaponAutomatic::PointerDown(const engine::Vector3& position) {
    _rotation.Move(position, _token.Token()).Forget();
}

// Only stores the target; the turning happens in the loop's next step.
void WeaponAutomatic::Pointer(const engine::Vector3& position) {
    _rotation.SetCurrentPosition(position);
}

void WeaponAutomatic::PointerUp() {
    // Reload rather than Cancel: the next press needs a token that is not yet cancelled, or its
    // loop would end at once.
    _token.Reload();
}

void WeaponAutomatic::OnDestroy() {
    _token.Cancel();
}

}  // namespace game::Weapons
