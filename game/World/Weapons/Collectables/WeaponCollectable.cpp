/*
 * Keeps a weapon pickup's bullet count together with its saved package and turns its shine effect
 * towards a fixed target. Start takes the count from the package, Init overwrites both, and Delete
 * stores the current count. Init also subscribes to the inventory; Delete and OnDestroy each undo
 * the subscription and the turning, so either can run alone or after the other.
 */
#include "game/World/Weapons/Collectables/WeaponCollectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/FrameStreams.h"

namespace game::Weapons::Collectables {

void WeaponCollectable::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_shineParticle));
}

// Fetched on first use and then kept in _bullets, which owns what the returned pointer refers to.
// Null means the services or the saving service are not there; a later call tries again.
Core::Services::Saving::ISaveContainer<int>* WeaponCollectable::GetBulletsPackage() {
    if (!_bullets) {
        WeaponItemServices* services = GetComponent<WeaponItemServices>();
        if (!services || !services->Saving()) {
            return nullptr;
        }
        _bullets = services->Saving()->GetPackage<int>(PackageKey(), InitialBulletsCount());
    }
    return _bullets.get();
}

void WeaponCollectable::Start() {
    if (auto* package = GetBulletsPackage()) {
        SetBulletsCount(package->Item());
    } else {
        SetBulletsCount(InitialBulletsCount());
    }
    // The callback captures a copy of the reference, not this object, and looks the particles up
    // each frame, so it does nothing once they are gone.
    const engine::Ref<engine::ParticleSystem> shine = _shineParticle;
    _disposable = engine::EveryUpdate(*this).Subscribe([shine] {
        if (engine::ParticleSystem* particles = shine.Get()) {
            particles->GetTransform().LookAt(SHINE_TARGET);
        }
    });
    CollectableCreator::Collectable::Start();
}

void WeaponCollectable::Init(int bulletsCount) {
    CollectableCreator::Collectable::Init(bulletsCount);
    if (engine::Rigidbody* body = GetRigidbody()) {
        body->SetIsKinematic(false);
    }
    WeaponItemServices* services = GetComponent<WeaponItemServices>();
    // The _listening flag keeps a second Init from subscribing again, which would leave the first
    // handle lost and never removed.
    if (services && services->Inventory() && !_listening) {
        _itemAdded = services->Inventory()->ItemAddedToInventory().Add(this, &WeaponCollectable::ItemAdded);
        _listening = true;
    }
    SetBulletsCount(bulletsCount);
    if (auto* package = GetBulletsPackage()) {
        package->SetItem(bulletsCount);
    }
}

void WeaponCollectable::ItemAdded(CollectableCreator::ICollectable& item) {
    // Compares names, so picking up another weapon of the same name also stops the shine.
    if (item.GetCollectableName() == GetCollectableName()) {
        StopShineParticle();
    }
}

void WeaponCollectable::Delete() {
    CollectableCreator::Collectable::Delete();
    WeaponItemServices* services = GetComponent<WeaponItemServices>();
    if (_listening && services && services->Inventory()) {
        services->Inventory()->ItemAddedToInventory().Remove(_itemAdded);
    }
    // Cleared so that an OnDestroy after this does not remove the handler a second time.
    _listening = false;
    if (auto* package = GetBulletsPackage()) {
        package->SetItem(BulletsCount());
    }
    StopTurning();
}

void WeaponCollectable::OnDestroy() {
    // Destroyed without a Delete (its location unloaded): it hears the bag no more.
    WeaponItemServices* services = GetComponent<WeaponItemServices>();
    if (_listening && services && services->Inventory()) {
        services->Inventory()->ItemAddedToInventory().Remove(_itemAdded);
    }
    _listening = false;
    StopTurning();
    CollectableCreator::Collectable::OnDestroy();
}

void WeaponCollectable::PlayShineParticle() {
    if (engine::ParticleSystem* shine = _shineParticle.Get()) {
        shine->Play();
    }
}

void WeaponCollectable::StopShineParticle() {
    if (engine::ParticleSystem* shine = _shineParticle.Get()) {
        shine->Stop();
    }
}

void WeaponCollectable::StopTurning() {
    // Resetting after the dispose makes repeated calls harmless, as does a call before Start.
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

}  // namespace game::Weapons::Collectables
