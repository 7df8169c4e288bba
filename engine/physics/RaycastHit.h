#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One hit of a ray or shape cast. Pointers stay valid for the frame of the query.
// `point` is where the surface was hit (for shape casts: the contact on the surface), `normal` the
// surface normal there, `distance` how far the ray or shape travelled. GetTransform()/GetGameObject()
// are the hit body's, else the hit collider's ("the object of the hit").
struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;

    Transform* GetTransform() const noexcept;
    GameObject* GetGameObject() const noexcept;
};

}  // namespace engine
