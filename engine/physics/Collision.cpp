/*
 * Finds the object on the other side of a collision, preferring its body over its collider;
 * GetTransform builds on GetGameObject, so both give null when neither is set.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

GameObject* Collision::GetGameObject() const noexcept {
    if (_rigidbody)
        return &_rigidbody->GetGameObject();
    return _collider ? &_collider->GetGameObject() : nullptr;
}

Transform* Collision::GetTransform() const noexcept {
    GameObject* object = GetGameObject();
    return object ? &object->GetTransform() : nullptr;
}

}  // namespace engine
