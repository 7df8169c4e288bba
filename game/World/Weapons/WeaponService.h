#pragma once

#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Uses.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Care/Properties/IPropertiesProvider.h"
#include "game/Care/Properties/PropertyModificationData.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Data/IWeaponService.h"
#include "game/Player/InputRelated/IInputStateService.h"
#include "game/World/GameLocations/ILocationService.h"
#include "game/World/Inventory/IInventoryService.h"
#include "game/World/Weapons/WeaponsCommon/CustomCancellationToken.h"
#include "game/World/Weapons/WeaponsCommon/WeaponVisual.h"
#include "game/World/Weapons/WeaponsCommon/WeaponsConfig.h"
#include "tsl/ordered_map.h"

namespace engine {
class DiContainer;
class Lifetime;
class Transform;
}  // namespace engine

namespace game::Weapons {

// Weapon mode: a weapon put into the inventory's weapon slot blocks the scene input, hides the front wall
// and comes out before the camera; pointer records go to it, each release fires it. Deselecting it gives
// the input back and shows the wall again half a second later.
class WeaponService final
    : public engine::Uses<Inventory::IInventoryService, InputRelated::IInputStateService, WeaponsConfig,
                          Core::SceneEnvironment::SceneEnvironmentProvider, engine::DiContainer,
                          GameLocations::ILocationService, Properties::IPropertiesProvider,
                          Core::Services::RemoteConfig::IRemoteConfigService, engine::Lifetime>,
      public IWeaponService,
      public engine::IInitializable,
      public engine::IDisposable {
    ENGINE_TYPE_NAME(WeaponService)

public:
    static constexpr float WALL_SHOW_DELAY = 0.5f;
    static constexpr float SHOT_MOOD = 0.02f;
    static constexpr float WEAPON_HEIGHT = 1.2f;
    static constexpr float WEAPON_Z = -3.0f;

    WeaponService();

    const engine::IReadOnlyReactiveProperty<bool>& IsWeaponActive() const override {
        return _isWeaponActive.AsReadOnly();
    }
    void Shoot() override;
    void ApplyWeaponPropertiesImpact(std::type_index projectileClass) override;
    engine::Event<engine::Vector3>& WeaponBlastAction() override { return _weaponBlastAction; }

    void Initialize() override;
    void Dispose() override;

    // The weapon that is out, or null.
    WeaponVisual* CurrentWeapon() const { return _currentWeapon.Get(); }
    // The parsed need changes of a projectile class (empty when it has none).
    const std::vector<Properties::PropertyModificationData>& ImpactOf(std::type_index projectileClass) const;

private:
    void ParseRemoteImpacts();
    void OnLocationLoaded(GameLocations::LocationLoadingPlace place);
    void ActivateWeaponMode(InteractableObjectsBase::ObjectType weapon);
    engine::Task<> DeactivateWeaponMode();
    void DestroyCurrentWeapon();
    void SetFrontWallActive(bool active);
    engine::GameObject* CurrentFrontWall() const;

    engine::CompositeDisposable _disposables;
    engine::Ref<WeaponVisual> _currentWeapon;
    engine::Ref<engine::Transform> _cameraTransform;
    engine::Ref<engine::GameObject> _frontWall;
    tsl::ordered_map<std::type_index, std::vector<Properties::PropertyModificationData>>
        _weaponProjectileHitImpact;
    tsl::ordered_map<std::type_index, const Core::Services::RemoteConfig::RemoteKey<std::string>*>
        _weaponTypeToImpact;
    engine::ReactiveProperty<bool> _isWeaponActive{false};
    engine::Event<engine::Vector3> _weaponBlastAction;
    // The pending return of the front wall; a new activation cancels it.
    CustomCancellationToken _showWallToken;
    engine::EventHandle _locationLoaded;
    engine::EventHandle _selectWeapon;
    engine::EventHandle _deselectWeapon;
};

}  // namespace game::Weapons
