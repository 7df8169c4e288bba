/*
 * Opens and shuts a car trunk on clicks and gives out what lies inside. InteractTrunk flips
 * _opened, runs Open or Close, then rotates the lid. Open releases the firecracker once and, until
 * the shovel has been taken, listens for picked-up bodies and plays the highlight; Connect records
 * the shovel and stops the highlight. Two saved flags, fetched in Construct, remember what has
 * gone, so Construct has to run before Start or a click.
 */
#include "game/Locations/Street/Props/Car.h"

#include "engine/async/InvokeAfter.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"
#include "game/World/Weapons/Collectables/WeaponItems.h"

namespace game::Locations::Street::Props {

void Car::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_clickableObject), engine::Required);
    v(ENGINE_FIELD(_trunk), engine::Required);
    v(ENGINE_FIELD(_petardJumpPoint), engine::Required);
    v(ENGINE_FIELD(_hightLightParticle));
    v(ENGINE_FIELD(_petardParent), engine::Required);
}

void Car::Construct() {
    if (auto* clickable = _clickableObject.Get()) {
        _click = clickable->OnClick().Add(this, &Car::InteractTrunk);
    }
    Core::Services::Saving::ISavingService& saving = *Get<Core::Services::Saving::ISavingService>();
    _objectCollected = saving.GetPackage<bool>(OBJECT_COLLECTED, false);
    _petardCollected = saving.GetPackage<bool>(PETARD_COLLECTED, false);
}

Weapons::Collectables::Petard* Car::WaitingPetard() const {
    engine::Transform* parent = _petardParent.Get();
    return parent ? parent->GetGameObject().GetComponentInChildren<Weapons::Collectables::Petard>() : nullptr;
}

void Car::Start() {
    if (_petardCollected->Item()) {
        return;
    }
    if (Weapons::Collectables::Petard* petard = WaitingPetard()) {
        if (engine::Rigidbody* body = petard->GetRigidbody()) {
            // Held kinematic, the firecracker rests in the trunk until SpawnPetard throws it; once
            // its flag is set, Start leaves it alone.
            body->SetIsKinematic(true);
        }
    }
}

void Car::OnDestroy() {
    if (auto* clickable = _clickableObject.Get()) {
        clickable->OnClick().Remove(_click);
    }
    // _listening is true only while _connected holds a registered handler, so this covers a car
    // destroyed with its trunk open.
    if (_listening) {
        Get<Cat::PropsInteraction::IRigidbodyConnectorService>()->BodyConnected().Remove(_connected);
        _listening = false;
    }
    Kill();
}

void Car::Kill() {
    _trunkRotationTween.Kill();
}

void Car::InteractTrunk() {
    // A click during a swing stops the old tween first, so two tweens do not turn the lid at once.
    Kill();
    const bool wasOpen = _opened;
    _opened = !_opened;
    if (wasOpen) {
        Close();
    } else {
        Open();
    }
    if (engine::Transform* trunk = _trunk.Get()) {
        const engine::Vector3 target =
            _opened ? engine::Vector3(TRUNK_OPEN_ANGLE, 0, 0) : engine::Vector3::zero;
        _trunkRotationTween = engine::Tweens::LocalRotate(*trunk, target, TRUNK_SECONDS);
    }
}

void Car::Open() {
    if (!_petardCollected->Item()) {
        SpawnPetard();
    }
    if (!_objectCollected->Item()) {
        // A second Add would overwrite _connected and leave the first handler with no handle to
        // remove it by.
        if (!_listening) {
            _connected = Get<Cat::PropsInteraction::IRigidbodyConnectorService>()->BodyConnected().Add(
                this, &Car::Connect);
            _listening = true;
        }
        PlayHighlight();
    }
}

void Car::Close() {
    // Connect hears no pick-ups while the trunk is shut, so a shovel lifted then leaves the saved
    // flag unchanged.
    if (_listening) {
        Get<Cat::PropsInteraction::IRigidbodyConnectorService>()->BodyConnected().Remove(_connected);
        _listening = false;
    }
    StopHighlight();
}

void Car::PlayHighlight() {
    if (engine::ParticleSystem* highlight = _hightLightParticle.Get()) {
        highlight->Play();
    }
}

void Car::StopHighlight() {
    if (engine::ParticleSystem* highlight = _hightLightParticle.Get()) {
        highlight->Stop();
    }
}

void Car::SpawnPetard() {
    // Marked before the throw, so Open skips this call from now on.
    _petardCollected->SetItem(true);
    Weapons::Collectables::Petard* petard = WaitingPetard();
    if (!petard) {
        engine::Log::Warning("Car {0}: no firecracker waits in the trunk", Name());
        return;
    }
    petard->Init(0);
    petard->SetInitialBulletsCount();
    const engine::Vector3 landing =
        _petardJumpPoint.Get() ? _petardJumpPoint->Position() : GetTransform().Position();
    petard->JumpToPosition(landing);
    // It falls like any prop once it has landed.
    const engine::Ref<engine::Rigidbody> body(petard->GetRigidbody());
    // The lambda holds a Ref, not a raw pointer, because the firecracker may be destroyed before
    // the delay ends; Get then returns null. Until the delay ends the body stays kinematic, so
    // gravity does not disturb the jump.
    engine::InvokeAfter(*this, PETARD_JUMP_SECONDS, [body] {
        if (engine::Rigidbody* landed = body.Get()) {
            landed->SetIsKinematic(false);
        }
    });
    engine::Log::Info("Car {0}: the firecracker {1} released", Name(), petard->Name());
}

void Car::Connect(engine::Rigidbody* body) {
    // The handler stays registered after the shovel is taken, until the trunk shuts, so the flag
    // test keeps later pick-ups from repeating the work below.
    if (!body || _objectCollected->Item()) {
        return;
    }
    const auto* statable = body->GetComponent<InteractableObjectsBase::StatableObject>();
    if (!statable || statable->GetObjectType() != InteractableObjectsBase::ObjectType::Shovel) {
        return;
    }
    StopHighlight();
    _objectCollected->SetItem(true);
    engine::Log::Info("Car {0}: the shovel was taken out of the trunk", Name());
}

}  // namespace game::Locations::Street::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Street::Props::Car);
