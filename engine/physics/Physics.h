#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class JsonValue;

// The physics world of the current Runtime: settings, the collision matrix and queries.
// Settings belong to the Runtime's world; a new Runtime starts from the defaults (gravity
// (0, -9.81, 0), queries hit triggers, every layer pair collides).
//
// The world steps in the FixedUpdate phase (LoopOrder::PhysicsSimulate), once per fixed step; the
// contact and trigger callbacks of the step follow (LoopOrder::PhysicsCallbacks).
//
// Queries:
// - see colliders as they were at the last step, plus colliders enabled, disabled or changed since
//   through the physics API; transforms moved since the last step count only after SyncTransforms()
//   (or at once with SetAutoSyncTransforms(true)), and so do layer and parent changes;
// - report one entry per collider: a body with several colliders can appear several times;
// - take a layer mask: casts default to DefaultRaycastLayers() (every layer but "Ignore Raycast"),
//   overlaps to every layer; and a trigger setting (UseGlobal follows QueriesHitTriggers());
// - accept an infinite distance (the default); a zero or invalid direction, a negative distance or
//   a non-positive radius or size gives no hit;
// - never report a collider that the ray starts inside, or that the cast shape already overlaps at
//   its start;
// - all-hits variants return hits sorted by distance (nearest first); the single-hit variants the
//   nearest;
// - overlaps into a buffer fill at most the buffer's size and return the count; which colliders are
//   left out when more overlap is not defined.
class Physics {
public:
    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static bool AutoSyncTransforms();
    static void SetAutoSyncTransforms(bool sync);

    static LayerMask DefaultRaycastLayers() { return ~LayerMask::FromLayer(IGNORE_RAYCAST_LAYER); }
    static LayerMask AllLayers() { return LayerMask::Everything(); }
    static constexpr int IGNORE_RAYCAST_LAYER = 2;

    // The collision matrix: whether two layers touch at all (contacts, triggers and pushes).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // The layers that `layer` touches.
    static LayerMask CollisionMaskOf(int layer);
    // Reads {"gravity": {"x":0,"y":-9.81,"z":0}, "queriesHitTriggers": true,
    // "layers": {"8": "Cat", ...}, "ignoreCollisions": [["IgnoreCat", "RagdollCat"], ...]}.
    // Every member is optional; layer names are given to LayerMask::SetLayerName. Unknown layer names
    // in "ignoreCollisions" are logged and skipped.
    static void LoadSettings(const JsonValue& settings);

    // Brings moved transforms into the world now.
    static void SyncTransforms();
    // Runs one step of `step` seconds with its callbacks, outside the player loop (tools, tests).
    static void Simulate(float step);

    static bool Raycast(const Ray& ray, RaycastHit* hit = nullptr, float maxDistance = Mathf::Infinity,
                        LayerMask layerMask = DefaultRaycastLayers(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit = nullptr,
                        float maxDistance = Mathf::Infinity, LayerMask layerMask = DefaultRaycastLayers(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = Mathf::Infinity, LayerMask layerMask = DefaultRaycastLayers(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static bool SphereCast(const Ray& ray, float radius, RaycastHit* hit = nullptr,
                           float maxDistance = Mathf::Infinity, LayerMask layerMask = DefaultRaycastLayers(),
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                           RaycastHit* hit = nullptr, float maxDistance = Mathf::Infinity,
                           LayerMask layerMask = DefaultRaycastLayers(),
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(
        const Ray& ray, float radius, float maxDistance = Mathf::Infinity,
        LayerMask layerMask = DefaultRaycastLayers(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A capsule between the centres of its end spheres, point1 and point2.
    static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                            const Vector3& direction, RaycastHit* hit = nullptr,
                            float maxDistance = Mathf::Infinity, LayerMask layerMask = DefaultRaycastLayers(),
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                        RaycastHit* hit = nullptr, const Quaternion& orientation = Quaternion::identity,
                        float maxDistance = Mathf::Infinity, LayerMask layerMask = DefaultRaycastLayers(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, LayerMask layerMask = AllLayers(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::size_t OverlapSphereNonAlloc(
        const Vector3& center, float radius, std::span<Collider*> results, LayerMask layerMask = AllLayers(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(
        const Vector3& center, const Vector3& halfExtents,
        const Quaternion& orientation = Quaternion::identity, LayerMask layerMask = AllLayers(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::size_t OverlapBoxNonAlloc(
        const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
        const Quaternion& orientation = Quaternion::identity, LayerMask layerMask = AllLayers(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapCapsule(
        const Vector3& point1, const Vector3& point2, float radius, LayerMask layerMask = AllLayers(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::size_t OverlapCapsuleNonAlloc(
        const Vector3& point1, const Vector3& point2, float radius, std::span<Collider*> results,
        LayerMask layerMask = AllLayers(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
