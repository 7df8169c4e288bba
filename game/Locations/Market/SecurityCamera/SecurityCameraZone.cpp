/*
 * Finds the rigid bodies in a box, locks those on guarded layers and passes their pick attempts on
 * through one event. LockItems fills a list that UnlockItems and OnDestroy walk later, and the
 * listening flag in each entry keeps subscriptions in step across repeated calls.
 */
#include "game/Locations/Market/SecurityCamera/SecurityCameraZone.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/Player/Cat/PropsInteraction/PickLocker.h"

namespace game::Locations::Market::SecurityCamera {

void SecurityCameraZone::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_size));
}

void SecurityCameraZone::LockItems() {
    // _size holds full edge lengths and the query takes half of them, so an edge of 1 becomes 0.5.
    // The identity rotation keeps the box aligned to the world axes however the zone is turned.
    const std::vector<engine::Collider*> found =
        engine::Physics::OverlapBox(GetTransform().Position(), _size * 0.5f, engine::Quaternion::identity);
    for (engine::Collider* collider : found) {
        const std::string layer = engine::LayerMask::LayerToName(collider->GetGameObject().Layer());
        if (std::find(_targerLayers.begin(), _targerLayers.end(), layer) == _targerLayers.end()) {
            continue;
        }
        engine::Rigidbody* body = collider->AttachedRigidbody();
        if (!body) {
            continue;
        }
        // The locker belongs on the body's object, which need not be the collider's, so several
        // colliders of one body share one locker.
        engine::GameObject& object = body->GetGameObject();
        auto* locker = object.GetComponent<Cat::PropsInteraction::PickLocker>();
        if (!locker) {
            locker = &object.AddComponent<Cat::PropsInteraction::PickLocker>();
        }
        locker->Lock();
        auto listed = std::find_if(_pickLockers.begin(), _pickLockers.end(),
                                   [locker](const Listed& entry) { return entry.locker.Get() == locker; });
        if (listed == _pickLockers.end()) {
            _pickLockers.push_back({engine::Ref<Cat::PropsInteraction::PickLocker>(locker), {}, false});
            listed = _pickLockers.end() - 1;
        }
        // A second LockItems must not subscribe again, or one press would raise the event twice.
        // After UnlockItems the flag is false, so the listed entry subscribes anew.
        if (!listed->listening) {
            listed->handle = locker->TryPicked().Add(this, &SecurityCameraZone::HandleItemPick);
            listed->listening = true;
        }
    }
}

void SecurityCameraZone::UnlockItems() {
    for (Listed& entry : _pickLockers) {
        if (Cat::PropsInteraction::PickLocker* locker = entry.locker.Get()) {
            locker->Unlock();
            if (entry.listening) {
                locker->TryPicked().Remove(entry.handle);
            }
        }
        entry.listening = false;
    }
}

void SecurityCameraZone::OnDestroy() {
    for (Listed& entry : _pickLockers) {
        // Only the subscriptions are dropped here; the lockers keep the lock state they have.
        if (Cat::PropsInteraction::PickLocker* locker = entry.locker.Get(); locker && entry.listening) {
            locker->TryPicked().Remove(entry.handle);
        }
        entry.listening = false;
    }
}

}  // namespace game::Locations::Market::SecurityCamera

ENGINE_REGISTER_COMPONENT(game::Locations::Market::SecurityCamera::SecurityCameraZone);
