#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;

// One point where two colliders touch, seen from the collider that receives the event.
// `normal` points from the other collider towards this one: it is the direction in which this
// collider was pushed (a ball landing on the ground gets a normal pointing up). `separation` is the
// signed distance of the two surfaces at the point (negative while they overlap).
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

}  // namespace engine
