#pragma once

#include "engine/tween/Tween.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "game/World/Weapons/Collectables/WeaponCollectable.h"

namespace game::Weapons::Collectables {

// Eggs for the egg launcher.
class Egg final : public WeaponCollectable {
    ENGINE_COMPONENT(Egg)

public:
    static inline const Core::Services::Saving::SaveKey<int> EGG_BULLETS_COUNT{"EggBullets"};

protected:
    const Core::Services::Saving::SaveKey<int>& PackageKey() const override { return EGG_BULLETS_COUNT; }
};

// Firecrackers for their launcher; one can also jump out of the car trunk.
class Petard final : public WeaponCollectable {
    ENGINE_COMPONENT(Petard)

public:
    static inline const Core::Services::Saving::SaveKey<int> PETARD_BULLETS_COUNT{"PetardBullets"};

    void Delete() override;
    void SetInitialBulletsCount();
    // One jump of 2 over 0.5 s to the position; the shine plays on landing.
    void JumpToPosition(const engine::Vector3& position);

protected:
    const Core::Services::Saving::SaveKey<int>& PackageKey() const override { return PETARD_BULLETS_COUNT; }
    void ItemAdded(CollectableCreator::ICollectable& item) override;

private:
    engine::Tween _jumpTween;
};

// The slingshot's stones.
class Slingshot final : public WeaponCollectable {
    ENGINE_COMPONENT(Slingshot)

public:
    static inline const Core::Services::Saving::SaveKey<int> SLINGSHOT_BULLETS_COUNT{"SlingshotBullets"};

    // Also ends the per-frame turning of the shine.
    void StopShineParticle() override;

protected:
    const Core::Services::Saving::SaveKey<int>& PackageKey() const override {
        return SLINGSHOT_BULLETS_COUNT;
    }
};

}  // namespace game::Weapons::Collectables
