/*
 * Picks the object a hit stands for: the rigidbody's if there is one, else the collider's, else
 * null, so a collider below a body reports the body's object.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

GameObject* RaycastHit::GetGameObject() const noexcept {
    if (rigidbody)
        return &rigidbody->GetGameObject();
    return collider ? &collider->GetGameObject() : nullptr;
}

Transform* RaycastHit::GetTransform() const noexcept {
    GameObject* object = GetGameObject();
    return object ? &object->GetTransform() : nullptr;
}

}  // namespace engine
