/*
 * Adds the firecracker's jump tween to the shared weapon item behaviour, ends the slingshot's
 * turning along with its shine, and registers the item components.
 */
#include "game/World/Weapons/Collectables/WeaponItems.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/ComponentInjector.h"
#include "engine/tween/Tweens.h"

namespace game::Weapons::Collectables {

void Petard::Delete() {
    _jumpTween.Kill();
    WeaponCollectable::Delete();
}

void Petard::ItemAdded(CollectableCreator::ICollectable& item) {
    if (item.GetCollectableName() == GetCollectableName()) {
        StopShineParticle();
        // A jump still running would start the shine again on landing, so it ends here too.
        _jumpTween.Kill();
    }
}

void Petard::SetInitialBulletsCount() {
    SetBulletsCount(InitialBulletsCount());
    // The item's own count is set even when there is no package to write to.
    if (auto* package = GetBulletsPackage()) {
        package->SetItem(InitialBulletsCount());
    }
}

void Petard::JumpToPosition(const engine::Vector3& position) {
    // The callback holds a Ref, so a landing after the item is gone does nothing.
    const engine::Ref<Petard> self(this);
    _jumpTween = engine::Tweens::Jump(GetTransform(), position, 2.0f, 1, 0.5f).OnComplete([self] {
        if (Petard* petard = self.Get()) {
            petard->PlayShineParticle();
        }
    });
}

void Slingshot::StopShineParticle() {
    WeaponCollectable::StopShineParticle();
    StopTurning();
}

ENGINE_REGISTER_COMPONENT(Egg);
ENGINE_REGISTER_COMPONENT(Petard);
ENGINE_REGISTER_COMPONENT(Slingshot);
ENGINE_REGISTER_COMPONENT(WeaponItemServices);

}  // namespace game::Weapons::Collectables
