/*
 * Runs a pigeon from its start to its departure. Start launches the idle cycle and subscribes to
 * taps; a tap or a touch then leads to Interact, which may drop a seed, waits for the flight and
 * destroys the object. Both entries check _leaving, and Interact sets it before its first wait, so
 * only the first of them counts. The seed is a separate object that carries on with its own
 * animation after the pigeon has gone.
 */
#include "game/Locations/Street/Bird/PigeonController.h"

#include <exception>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "game/Locations/Street/Bird/PigeonAnimator.h"
#include "game/Locations/Street/Bird/Seed.h"
#include "game/Locations/Street/Rat/Rat.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/World/InteractableObjectsBase/TemplateSpawner.h"

namespace game::Locations::Street::Bird {

void PigeonController::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_animator), engine::Required);
    v(ENGINE_FIELD(_seedPrefab));
    v(ENGINE_FIELD(_seedSpanwPoint), engine::Required);
    v(ENGINE_FIELD(_collider), engine::Required);
    v(ENGINE_FIELD(_clickableObject), engine::Required);
}

void PigeonController::Start() {
    if (PigeonAnimator* animator = _animator.Get()) {
        animator->Launch();
    }
    if (auto* clickable = _clickableObject.Get()) {
        _click = clickable->OnClick().Add(this, &PigeonController::HandleClick);
    }
}

void PigeonController::HandleClick() {
    if (_leaving) {
        return;
    }
    // Only a tap unsubscribes here; after a scare by touch the subscription lasts until OnDestroy,
    // and _leaving turns its taps away.
    if (auto* clickable = _clickableObject.Get()) {
        clickable->OnClick().Remove(_click);
    }
    if (engine::Collider* collider = _collider.Get()) {
        collider->SetEnabled(false);
    }
    Interact().Forget();
}

void PigeonController::OnTriggerEnter(engine::Collider& other) {
    if (_leaving) {
        return;
    }
    engine::GameObject& object = other.GetGameObject();
    // The floor is told by its layer, a rat by its component, so a rat is let through whatever
    // layer it is on.
    if (object.Layer() == engine::LayerMask::NameToLayer(FLOOR_LAYER) || object.GetComponent<Rat::Rat>()) {
        return;
    }
    if (engine::Collider* collider = _collider.Get()) {
        collider->SetEnabled(false);
    }
    Interact().Forget();
}

engine::Task<> PigeonController::Interact() {
    _leaving = true;
    // The pigeon can be destroyed while the flight is awaited; the Ref then reads null, which is
    // checked before the object is used again.
    const engine::Ref<PigeonController> self(this);
    try {
        // A chance of 0 still drops on one roll in 100.
        if (engine::Random::Range(0, 100) <= _seedSpawnChance) {
            SpawnSeed();
        }
        if (PigeonAnimator* animator = _animator.Get()) {
            auto flight = animator->FlyAway();
            co_await flight;
        }
        if (PigeonController* pigeon = self.Get(); pigeon && !pigeon->_isDestroyed) {
            engine::Object::Destroy(pigeon->GetGameObject());
        }
    } catch (const std::exception& error) {
        engine::Log::Exception(error, "PigeonController");
    }
}

void PigeonController::SpawnSeed() {
    if (_seedPrefab.IsEmpty()) {
        return;
    }
    engine::GameObject* object = InteractableObjectsBase::SpawnTemplate(
        _seedPrefab.Key(), {}, Get<engine::Optional<engine::DiContainer>>().get());
    if (!object) {
        return;
    }
    Seed* seed = object->GetComponent<Seed>();
    // Gravity stays off until the seed's animation turns it on, or the seed would drop while still
    // growing.
    if (seed) {
        seed->UseGravity(false);
    }
    // Under the spawn point, so that the seed outlives the pigeon.
    object->GetTransform().SetParent(GetTransform().Parent(), true);
    engine::Transform* point = _seedSpanwPoint.Get();
    object->GetTransform().SetPosition(point ? point->Position() : GetTransform().Position());
    // Last, because the animation takes the seed's local scale at this moment as the size to grow
    // back to, so its parent must be settled first.
    if (seed) {
        seed->PlaySpawnAnimation();
    }
}

void PigeonController::OnDestroy() {
    _isDestroyed = true;
    if (auto* clickable = _clickableObject.Get()) {
        clickable->OnClick().Remove(_click);
    }
}

}  // namespace game::Locations::Street::Bird

ENGINE_REGISTER_COMPONENT(game::Locations::Street::Bird::PigeonController);
