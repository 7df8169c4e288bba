/*
 * Turns two sources into one event: the physics callbacks pass their collider to CheckBurning, and
 * the weapon service's blast action calls OnBlast with a position. Start subscribes and OnDestroy
 * undoes it, with _listening recording that there is a handle to remove.
 */
#include "game/Locations/Street/Pipe/PipeTrigger.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/physics/Collider.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace game::Locations::Street::Pipe {

void PipeTrigger::Start() {
    _blast = Get<Weapons::IWeaponService>()->WeaponBlastAction().Add(this, &PipeTrigger::OnBlast);
    _listening = true;
}

void PipeTrigger::OnDestroy() {
    if (_listening) {
        Get<Weapons::IWeaponService>()->WeaponBlastAction().Remove(_blast);
        _listening = false;
    }
}

void PipeTrigger::OnTriggerEnter(engine::Collider& other) {
    CheckBurning(other);
}

// Stay is checked as well as enter, so an object that catches fire while already inside still
// raises the event.
void PipeTrigger::OnTriggerStay(engine::Collider& other) {
    CheckBurning(other);
}

void PipeTrigger::CheckBurning(engine::Collider& other) {
    const auto* statable = other.GetGameObject().GetComponent<InteractableObjectsBase::StatableObject>();
    if (statable && statable->CurrentState() == InteractableObjectsBase::StateType::Burning) {
        _triggered.Raise();
    }
}

void PipeTrigger::OnBlast(engine::Vector3 position) {
    // The limit is inclusive: a blast 3.0 away counts, one 3.1 away does not.
    if ((GetTransform().Position() - position).Magnitude() <= BLAST_DISTANCE) {
        _triggered.Raise();
    }
}

}  // namespace game::Locations::Street::Pipe

ENGINE_REGISTER_COMPONENT(game::Locations::Street::Pipe::PipeTrigger);
