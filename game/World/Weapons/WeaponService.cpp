/*
 * Runs weapon mode from inventory events: selecting a weapon spawns its template, and deselecting
 * destroys it. In between, pointer records are passed to the spawned weapon, and Shoot fires it,
 * takes a bullet and raises the mood. The current weapon reference decides whether input, shots
 * and deselection have any effect. The front wall returns through a delayed coroutine that a later
 * activation can cancel. Impacts of projectile hits come from remote texts parsed once in
 * Initialize, so hits before that change nothing.
 */
#include "game/World/Weapons/WeaponService.h"

#include <exception>

#include "engine/async/Wait.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "engine/json/JsonCodec.h"
#include "engine/render/Camera.h"
#include "game/Care/Properties/IProperty.h"
#include "game/World/GameLocations/LocationObjectsProvider.h"
#include "game/World/InteractableObjectsBase/TemplateSpawner.h"
#include "game/World/Weapons/Projectiles/EggProjectile.h"
#include "game/World/Weapons/Projectiles/PetardProjectile.h"
#include "game/World/Weapons/Projectiles/SlingshotProjectile.h"

namespace game::Weapons {

using Core::Services::RemoteConfig::RemoteKeys;
using InputRelated::InputState;
using Properties::PropertyModificationData;
using Properties::PropertyType;

// Ties each projectile class to its remote key by type. Only the addresses of the keys are kept,
// and a class not listed here gets an empty impact.
WeaponService::WeaponService() {
    _weaponTypeToImpact[typeid(Projectiles::EggProjectile)] = &RemoteKeys::EggProjectileHitImpact;
    _weaponTypeToImpact[typeid(Projectiles::PetardProjectile)] = &RemoteKeys::PetardProjectileHitImpact;
    _weaponTypeToImpact[typeid(Projectiles::SlingshotProjectile)] = &RemoteKeys::SlingshotProjectileHitImpact;
}

void WeaponService::Initialize() {
    ParseRemoteImpacts();
    // Without a camera the reference stays empty, and weapons are then spawned without a parent at
    // x = 0.
    if (engine::Camera* camera = Get<Core::SceneEnvironment::SceneEnvironmentProvider>()->GetCamera()) {
        _cameraTransform = engine::Ref<engine::Transform>(&camera->GetTransform());
    }
    _locationLoaded =
        Get<GameLocations::ILocationService>()->LocationLoaded().Add(this, &WeaponService::OnLocationLoaded);
    auto& inventory = *Get<Inventory::IInventoryService>();
    _selectWeapon = inventory.SelectWeapon().Add(this, &WeaponService::ActivateWeaponMode);
    _deselectWeapon = inventory.DeselectWeapon().Add([this] {
        // A deselection with no weapon out is ignored; otherwise it would restart the wall's delay
        // and log an end of a mode that was not on.
        if (_currentWeapon.Get()) {
            DeactivateWeaponMode().Forget();
        }
    });
    _disposables.Add(Get<InputRelated::IInputStateService>()->InputDataObservable().Subscribe(
        [this](const InputRelated::InputData& data) {
            // The subscription lasts as long as the service while weapons come and go, so the
            // reference is looked up for each record.
            if (WeaponVisual* weapon = _currentWeapon.Get()) {
                weapon->HandleInput(data);
            }
        }));
}

// Undoes Initialize. The wall's wait is cancelled first, so it cannot switch the wall after the
// service has let go of its events.
void WeaponService::Dispose() {
    _showWallToken.Cancel();
    Get<GameLocations::ILocationService>()->LocationLoaded().Remove(_locationLoaded);
    auto& inventory = *Get<Inventory::IInventoryService>();
    inventory.SelectWeapon().Remove(_selectWeapon);
    inventory.DeselectWeapon().Remove(_deselectWeapon);
    _disposables.Dispose();
}

void WeaponService::ParseRemoteImpacts() {
    auto& remote = *Get<Core::Services::RemoteConfig::IRemoteConfigService>();
    for (const auto& [projectile, key] : _weaponTypeToImpact) {
        // The try sits inside the loop, so a text that does not decode costs only its own
        // projectile class its impact.
        try {
            const std::string text = remote.Get(*key);
            if (engine::JsonCodec::IsBlank(text)) {
                continue;
            }
            _weaponProjectileHitImpact[projectile] =
                engine::JsonCodec::Decode<std::vector<PropertyModificationData>>(text);
        } catch (const std::exception& error) {
            engine::Log::Error("WeaponService: \"{0}\" does not decode: {1}", std::string(key->Name()),
                               std::string(error.what()));
        }
    }
}

const std::vector<PropertyModificationData>& WeaponService::ImpactOf(std::type_index projectileClass) const {
    // Static, because the function returns a reference and needs an empty list that outlives the
    // call.
    static const std::vector<PropertyModificationData> none;
    const auto found = _weaponProjectileHitImpact.find(projectileClass);
    return found == _weaponProjectileHitImpact.end() ? none : found->second;
}

void WeaponService::Shoot() {
    WeaponVisual* weapon = _currentWeapon.Get();
    if (!weapon) {
        return;
    }
    // Fires before the bullet is taken: taking the last one ends weapon mode and destroys this
    // weapon, so the pointer must not be used after that.
    weapon->Execute();
    auto& inventory = *Get<Inventory::IInventoryService>();
    inventory.ExecuteDecreaseWeaponBullets();
    const auto& slots = inventory.Repository().GetInventoryModel().Collectables;
    // An empty slot list or a slot without an item counts as 0 left, which is the case after the
    // last bullet.
    engine::Log::Info("WeaponService: shot, {0} left", slots.empty() || !slots[0].Item ? 0 : slots[0].Amount);
    // The last bullet has already ended weapon mode here; the cat is cheered up all the same.
    if (auto mood = Get<Properties::IPropertiesProvider>()->Properties().Get(PropertyType::Mood)) {
        mood->UpdateLevelValue(SHOT_MOOD);
    }
}

void WeaponService::ApplyWeaponPropertiesImpact(std::type_index projectileClass) {
    const auto& needs = Get<Properties::IPropertiesProvider>()->Properties();
    for (const PropertyModificationData& entry : ImpactOf(projectileClass)) {
        if (entry.PropertyType == PropertyType::Hygiene) {
            continue;  // derived from washing and toilet
        }
        if (auto need = needs.Get(entry.PropertyType)) {
            need->UpdateLevelValue(entry.Impact);
        }
    }
}

// The wall belongs to the loaded location, so the reference is renewed on each load.
void WeaponService::OnLocationLoaded(GameLocations::LocationLoadingPlace /*place*/) {
    _frontWall = engine::Ref<engine::GameObject>(CurrentFrontWall());
}

engine::GameObject* WeaponService::CurrentFrontWall() const {
    GameLocations::LocationObjectsProvider* provider =
        Get<GameLocations::ILocationService>()->CurrentObjectsProvider();
    return provider ? provider->FrontWall.Get() : nullptr;
}

void WeaponService::SetFrontWallActive(bool active) {
    if (engine::GameObject* wall = _frontWall.Get()) {
        wall->SetActive(active);
    }
}

// Every early exit leaves the mode off. Missing settings are found before anything is changed; a
// failed spawn comes later and has to undo the changes made by then.
void WeaponService::ActivateWeaponMode(InteractableObjectsBase::ObjectType weapon) {
    const WeaponSettings* settings = nullptr;
    for (const WeaponSettings& entry : Get<WeaponsConfig>()->Settings()) {
        if (entry.WeaponType() == weapon) {
            settings = &entry;
            break;
        }
    }
    if (!settings) {
        engine::Log::Error("WeaponService: no weapon settings for {0}; weapon mode stays off",
                           engine::EnumToString(weapon));
        return;
    }
    // A weapon that replaces the one out leaves no copy under the camera.
    DestroyCurrentWeapon();
    // Cancels a wall return still waiting. If a weapon is deselected and another selected 0.3 s
    // later, the wall would otherwise appear 0.2 s into the new mode.
    _showWallToken.Reload();
    _isWeaponActive.SetValue(true);
    Get<InputRelated::IInputStateService>()->SetInputState(InputState::BLOCK);
    // Looked up again here, so the mode does not depend on a load event having been received.
    _frontWall = engine::Ref<engine::GameObject>(CurrentFrontWall());
    SetFrontWallActive(false);

    engine::Transform* camera = _cameraTransform.Get();
    engine::InstantiateParams params;
    params.parent = camera;
    // Only x follows the camera; height and depth are fixed. A camera at x = 4 gives (4, 1.2, -3).
    params.position = engine::Vector3(camera ? camera->Position().x : 0.0f, WEAPON_HEIGHT, WEAPON_Z);
    params.rotation = engine::Quaternion::identity;
    engine::GameObject* made = InteractableObjectsBase::SpawnTemplate(settings->_weapon.Key(), params,
                                                                      Get<engine::DiContainer>().get());
    WeaponVisual* visual = made ? made->GetComponent<WeaponVisual>() : nullptr;
    if (!visual) {
        engine::Log::Error("WeaponService: template \"{0}\" of {1} gives no weapon; weapon mode stays off",
                           settings->_weapon, engine::EnumToString(weapon));
        // The template may have spawned without a WeaponVisual on its root; that object is not
        // tracked anywhere and has to be destroyed here.
        if (made) {
            engine::Object::Destroy(*made);
        }
        _isWeaponActive.SetValue(false);
        Get<InputRelated::IInputStateService>()->SetInputState(InputState::INPUT);
        // The wall comes back at once, without the delay of a normal end, as no weapon was shown.
        SetFrontWallActive(true);
        return;
    }
    _currentWeapon = engine::Ref<WeaponVisual>(visual);
    engine::Log::Info("WeaponService: weapon mode on with {0}", engine::EnumToString(weapon));
}

void WeaponService::DestroyCurrentWeapon() {
    if (WeaponVisual* weapon = _currentWeapon.Get()) {
        engine::Object::Destroy(weapon->GetGameObject());
    }
    // Cleared at once, so later checks see no weapon whenever the engine finishes the destruction.
    _currentWeapon = {};
}

// The flag, the input and the weapon are dealt with before the wait; only the wall is delayed.
engine::Task<> WeaponService::DeactivateWeaponMode() {
    _isWeaponActive.SetValue(false);
    Get<InputRelated::IInputStateService>()->SetInputState(InputState::INPUT);
    DestroyCurrentWeapon();
    engine::Log::Info("WeaponService: weapon mode off");
    _showWallToken.Reload();
    // Two things can end the wait: a later Reload or Cancel of the wall token, and the end of the
    // lifetime.
    const engine::CancellationToken token = engine::CancellationTokenSource::CreateLinked(
                                                {_showWallToken.Token(), Get<engine::Lifetime>()->Token()})
                                                .Token();
    // NoThrow turns a cancellation into a status, so a cancelled wait leaves quietly with the wall
    // untouched.
    const engine::WaitStatus status = co_await engine::Delay(WALL_SHOW_DELAY, token).NoThrow();
    if (status == engine::WaitStatus::Canceled) {
        co_return;
    }
    // Uses the reference as it is after the delay: if a location was loaded meanwhile, its wall is
    // the one shown.
    SetFrontWallActive(true);
}

}  // namespace game::Weapons
