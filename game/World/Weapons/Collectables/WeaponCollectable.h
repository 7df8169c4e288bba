#pragma once

#include <memory>
#include <string>

#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/json/Fields.h"
#include "engine/render/ParticleSystem.h"
#include "game/Core/Services/Saving/ISaveContainer.h"
#include "game/World/CollectableCreator/Collectable.h"
#include "game/World/Weapons/Collectables/WeaponItemServices.h"

namespace game::Weapons::Collectables {

// A weapon item lying in the world: its shots are kept per kind in a save package shared by every item
// of the kind, and a shine turned toward one point marks it until an item of its kind is taken in.
class WeaponCollectable : public CollectableCreator::Collectable {
public:
    static constexpr engine::Vector3 SHINE_TARGET{0, 1, 0};

    void Start() override;
    void Init(int bulletsCount) override;
    void Delete() override;
    void OnDestroy() override;
    virtual void PlayShineParticle();
    virtual void StopShineParticle();
    // The package's value, or -1 before it was taken.
    int StoredBullets() const { return _bullets ? _bullets->Item() : -1; }
    ENGINE_FIELDS(WeaponCollectable);

protected:
    // The save key of the kind ("EggBullets" ...).
    virtual const Core::Services::Saving::SaveKey<int>& PackageKey() const = 0;
    virtual void ItemAdded(CollectableCreator::ICollectable& item);
    Core::Services::Saving::ISaveContainer<int>* GetBulletsPackage();
    void StopTurning();

    engine::Ref<engine::ParticleSystem> _shineParticle;
    std::shared_ptr<Core::Services::Saving::ISaveContainer<int>> _bullets;
    std::shared_ptr<engine::IDisposable> _disposable;
    engine::EventHandle _itemAdded;
    bool _listening = false;
};

}  // namespace game::Weapons::Collectables
