/*
 * Adds a one-time spill of rolls to the base closet's opening. OpenDoor swings the door, spawns
 * the rolls and records them, then PushRolls shoves them one physics step later. The recorded list
 * serves both as the mark that the spill has happened and as the list of what to destroy with the
 * closet.
 */
#include "game/Locations/Bath/Closet/BathClosetWithToiletPapers.h"

#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Rigidbody.h"
#include "game/World/InteractableObjectsBase/TemplateSpawner.h"

namespace game::Locations::Bath::Closet {

void BathClosetWithToiletPapers::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_toiletPaperPrefab));
    v(ENGINE_FIELD(_spawnPoint), engine::Required);
    v(ENGINE_FIELD(_count), engine::Range(0, 50));
    v(ENGINE_FIELD(_forwardForce));
}

void BathClosetWithToiletPapers::OpenDoor() {
    RotateDoor(OpenedRotation());
    // Entries stay in the list even after their rolls are destroyed elsewhere, so a later opening
    // still finds it filled.
    if (!_toiletPapers.empty()) {
        return;
    }
    engine::Transform* spawnPoint = _spawnPoint.Get();
    engine::InstantiateParams params;
    params.parent = spawnPoint ? spawnPoint : &GetTransform();
    engine::DiContainer* container = Get<engine::Optional<engine::DiContainer>>().get();
    for (int i = 0; i < _count; ++i) {
        engine::GameObject* roll =
            InteractableObjectsBase::SpawnTemplate(_toiletPaperPrefab.Key(), params, container);
        // A failed spawn ends the spill before the push. If it was the first roll, the list is
        // still empty and the next opening tries again.
        if (!roll) {
            return;
        }
        _toiletPapers.emplace_back(roll);
    }
    PushRolls(_toiletPapers).Forget();
}

// The list is taken by value, so the coroutine has its own copy across the wait.
engine::Task<> BathClosetWithToiletPapers::PushRolls(std::vector<engine::Ref<engine::GameObject>> rolls) {
    // A body made in this frame joins the physics world at the next step, which drops a force given before.
    const engine::WaitStatus status = co_await engine::NextFixedUpdate(DestroyToken()).NoThrow();
    // The wait ends early when the closet is destroyed; returning here avoids reading
    // `_forwardForce` from a dead object.
    if (status != engine::WaitStatus::Completed) {
        co_return;
    }
    for (const engine::Ref<engine::GameObject>& roll : rolls) {
        if (auto* body = roll ? roll->GetComponent<engine::Rigidbody>() : nullptr) {
            // The direction is a fixed world axis, not turned by the spawn point's rotation.
            body->AddForce(-engine::Vector3::forward * _forwardForce, engine::ForceMode::Force);
        }
    }
}

void BathClosetWithToiletPapers::OnDestroy() {
    // The base goes first, dropping the click subscription before the rolls are cleared.
    BathCloset::OnDestroy();
    for (const engine::Ref<engine::GameObject>& roll : _toiletPapers) {
        if (roll) {
            engine::Object::Destroy(*roll);
        }
    }
    _toiletPapers.clear();
}

}  // namespace game::Locations::Bath::Closet

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Closet::BathClosetWithToiletPapers);
