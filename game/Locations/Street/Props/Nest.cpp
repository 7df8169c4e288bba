/*
 * Drops the nest once and reveals what comes with the fall. Blasts and projectile contacts both
 * end in TryDrop, whose _activated flag lets one fall start. Drop moves the nest and the whole
 * eggs towards the point chosen in Start, and the end of that tween runs NestDropped, which saves
 * the fall, swaps the eggs, spawns the golden egg and sends off the pigeons. Start has to run
 * before a drop, because it sets the landing point and loads the saved flag.
 */
#include "game/Locations/Street/Props/Nest.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/Locations/Street/Props/GoldenEgg.h"
#include "game/World/GameLocations/LocationObjectsProvider.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"
#include "game/World/InteractableObjectsBase/TemplateSpawner.h"
#include "game/World/Weapons/Projectiles/WeaponProjectile.h"

namespace game::Locations::Street::Props {

namespace {
const engine::Vector3 LEFT{-1.0f, 0.0f, 0.0f};
const engine::Vector3 RIGHT{1.0f, 0.0f, 0.0f};
const engine::Vector3 BACK{0.0f, 0.0f, -1.0f};
const engine::Vector3 UP{0.0f, 1.0f, 0.0f};
}  // namespace

void Nest::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_regularEggLeft), engine::Required);
    v(ENGINE_FIELD(_regularEggRight), engine::Required);
    v(ENGINE_FIELD(_brokenEggLeft), engine::Required);
    v(ENGINE_FIELD(_brokenEggRight), engine::Required);
    v(ENGINE_FIELD(_debrisParticles));
    v(ENGINE_FIELD(_goldenEggPrefab));
    v(ENGINE_FIELD(_goldenEggParent));
    v(ENGINE_FIELD(_pigeonsAnimators));
}

void Nest::Start() {
    _blast = Get<Weapons::IWeaponService>()->WeaponBlastAction().Add(this, &Nest::HandleBlast);
    _isNestDropped = Get<Core::Services::Saving::ISavingService>()->GetPackage<bool>(IS_NEST_DROPPED, false);
    if (_isNestDropped && _isNestDropped->Item()) {
        // The blast subscription made above stays in place even for a nest that is already down,
        // so this flag is what makes TryDrop ignore later blasts.
        _activated = true;
        GetGameObject().SetActive(false);
        return;
    }
    GameLocations::LocationObjectsProvider* provider =
        Get<GameLocations::ILocationService>()->CurrentObjectsProvider();
    engine::Transform* point = provider ? provider->NestDropPoint.Get() : nullptr;
    if (point) {
        _nestDropPoint = point->Position();
    } else {
        engine::Log::Warning("Nest: this location has no nest drop point; the nest falls where it hangs");
        _nestDropPoint = GetTransform().Position();
    }
}

void Nest::HandleBlast(engine::Vector3 explosion) {
    // The limit is inclusive and measured from the nest's own position: a blast 4.0 away drops it,
    // one 4.01 away does not.
    if (engine::Vector3::Distance(GetTransform().Position(), explosion) <= WEAPON_BLAST_DROP_DISTANCE) {
        TryDrop();
    }
}

void Nest::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.GetGameObject();
    if (other && other->GetComponent<Weapons::Projectiles::WeaponProjectile>()) {
        TryDrop();
    }
}

void Nest::TryDrop() {
    if (_activated) {
        return;
    }
    // Set when the fall starts, not when it ends, so a second hit during the 0.5 s cannot restart
    // the tween.
    _activated = true;
    Drop();
}

void Nest::Drop() {
    _sequence.Kill();
    // The completion callback goes through this reference instead of a bare this, so it can check
    // that the nest still exists when the fall ends.
    const engine::Ref<Nest> self(this);
    engine::Transform& transform = GetTransform();
    _sequence = engine::Tweens::Sequence();
    _sequence
        .Join(engine::Tweens::Move(transform, _nestDropPoint + UP * NEST_LANDING_HEIGHT, DROP_DURATION)
                  .SetEase(engine::Ease::InSine))
        .Join(engine::Tweens::Rotate(transform, {0.0f, 0.0f, 180.0f}, DROP_DURATION,
                                     engine::RotateMode::LocalAxisAdd)
                  .SetEase(engine::Ease::InSine));
    // Each whole egg gets its own target, 1 unit to the left or right of the drop point in world
    // axes. NestDropped puts the broken egg at the same spot, so the swap happens in place.
    if (engine::Transform* egg = _regularEggLeft.Get()) {
        _sequence.Join(
            engine::Tweens::Move(*egg, _nestDropPoint + LEFT, DROP_DURATION).SetEase(engine::Ease::InSine));
    }
    if (engine::Transform* egg = _regularEggRight.Get()) {
        _sequence.Join(
            engine::Tweens::Move(*egg, _nestDropPoint + RIGHT, DROP_DURATION).SetEase(engine::Ease::InSine));
    }
    _sequence.OnComplete([self] {
        if (Nest* nest = self.Get()) {
            nest->NestDropped();
        }
    });
}

void Nest::NestDropped() {
    // Saved on landing and not on the hit: a nest destroyed in mid-fall leaves the flag false and
    // hangs in its place again at the next start.
    if (_isNestDropped) {
        _isNestDropped->SetItem(true);
    }
    if (engine::ParticleSystem* debris = _debrisParticles.Get()) {
        // Sets a world rotation with forward pointing up, whatever turn the fall has left behind.
        // BACK serves as the up hint because the usual up would be parallel to forward.
        debris->GetTransform().SetRotation(engine::Quaternion::LookRotation(UP, BACK));
        debris->Play();
    }
    for (const auto& egg : {_regularEggLeft, _regularEggRight}) {
        if (engine::Transform* whole = egg.Get()) {
            whole->GetGameObject().SetActive(false);
        }
    }
    if (engine::Transform* broken = _brokenEggLeft.Get()) {
        broken->SetPosition(_nestDropPoint + LEFT);
        broken->SetRotation(engine::Quaternion::LookRotation(LEFT));
        broken->GetGameObject().SetActive(true);
    }
    if (engine::Transform* broken = _brokenEggRight.Get()) {
        broken->SetPosition(_nestDropPoint + RIGHT);
        broken->SetRotation(engine::Quaternion::LookRotation(BACK));
        broken->GetGameObject().SetActive(true);
    }
    SpawnGoldenEgg();
    ReleasePigeons();
    engine::Log::Info("Nest: down; the golden egg lies below");
}

void Nest::SpawnGoldenEgg() {
    // Without a prefab the landing still goes on to the pigeons; there is just no golden egg.
    if (_goldenEggPrefab.IsEmpty()) {
        return;
    }
    engine::InstantiateParams params;
    // The id before the egg's own components start, so that its saved pose is kept under it.
    params.beforeAwake = [](engine::GameObject& egg) {
        if (auto* statable = egg.GetComponent<InteractableObjectsBase::StatableObject>()) {
            statable->SetID(GOLDEN_EGG_ID);
        }
    };
    engine::GameObject* egg = InteractableObjectsBase::SpawnTemplate(
        _goldenEggPrefab.Key(), params, Get<engine::Optional<engine::DiContainer>>().get());
    if (!egg) {
        return;
    }
    if (auto* statable = egg->GetComponent<InteractableObjectsBase::StatableObject>()) {
        statable->SetID(GOLDEN_EGG_ID);
    }
    egg->GetTransform().SetParent(_goldenEggParent.Get(), true);
    // This is a world position set after parenting, so the parent's own offset does not matter. A
    // drop point of (3, 0, 2) puts the egg at (3, 0.3, 1).
    egg->GetTransform().SetPosition(_nestDropPoint + BACK + UP * GOLDEN_EGG_HEIGHT);
    if (GoldenEgg* golden = egg->GetComponent<GoldenEgg>()) {
        golden->Glow();
        _goldenEgg = engine::Ref<GoldenEgg>(golden);
    }
}

void Nest::ReleasePigeons() {
    engine::Camera* camera = nullptr;
    if (const auto& environment = Get<engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>>()) {
        camera = environment->GetCamera();
    }
    // The environment's camera comes first, then the main camera; with neither, the pigeons aim
    // beside the nest itself.
    if (!camera) {
        camera = engine::Camera::Main();
    }
    const engine::Vector3 eye = camera ? camera->GetTransform().Position() : GetTransform().Position();
    _pigeonSequence.Kill();
    _pigeonSequence = engine::Tweens::Sequence();
    float side = 1.0f;
    std::vector<engine::Ref<engine::Animator>> pigeons;
    for (const engine::Ref<engine::Animator>& ref : _pigeonsAnimators) {
        engine::Animator* pigeon = ref.Get();
        if (!pigeon) {
            continue;
        }
        pigeon->GetGameObject().SetActive(true);
        pigeon->SetTrigger(PIGEON_FLY_TRIGGER);
        // The sides are taken along the world x axis, not the camera's own left. With the eye at x
        // = 2 the first pigeon flies to x = 0, the second to x = 4 and a third to x = 0 again. An
        // empty entry is skipped before side flips, so it uses up no turn.
        const engine::Vector3 target = eye + LEFT * (PIGEON_SIDE * side);
        pigeon->GetTransform().LookAt(target);
        _pigeonSequence.Join(engine::Tweens::Move(pigeon->GetTransform(), target, PIGEON_FLIGHT_SECONDS));
        pigeons.push_back(ref);
        side = -side;
    }
    // The callback keeps its own list of references and does not touch the nest; a pigeon
    // destroyed during the flight is passed over.
    _pigeonSequence.OnComplete([pigeons] {
        for (const engine::Ref<engine::Animator>& ref : pigeons) {
            if (engine::Animator* pigeon = ref.Get()) {
                pigeon->GetGameObject().SetActive(false);
            }
        }
    });
}

void Nest::OnDestroy() {
    // Stopping the fall here also keeps NestDropped from running, so nothing is saved or spawned
    // for a nest that is gone.
    _sequence.Kill();
    _pigeonSequence.Kill();
    Get<Weapons::IWeaponService>()->WeaponBlastAction().Remove(_blast);
}

}  // namespace game::Locations::Street::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Street::Props::Nest);
