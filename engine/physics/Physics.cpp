/*
 * Forwards settings, stepping and queries to the current PhysicsWorld, which is looked up again on
 * each call. Without a world, the plain setters do nothing, the getters return fixed defaults and
 * queries report no hits. Shape queries check their sizes first, then build a Bullet shape that
 * lives only for the call and hand it with a pose to ConvexCast or Overlap. Layer masks and
 * trigger settings pass through unchanged, so the filtering is left to the world.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/json/JsonValue.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

using physics_detail::PhysicsWorld;
using physics_detail::Pose;
using physics_detail::ToBt;

namespace {

std::shared_ptr<PhysicsWorld> World() {
    return PhysicsWorld::Current();
}

// A missing member and one that is not a number are treated alike: both give the fallback.
float Member(const JsonValue& v, std::string_view name, float fallback) {
    const JsonValue* m = v.Find(name);
    return m && m->IsNumber() ? static_cast<float>(m->AsNumber()) : fallback;
}

std::vector<Collider*> OverlapAll(btCollisionShape& shape, const Pose& pose, LayerMask mask,
                                  QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    if (auto w = World()) {
        // Returning true asks for the next collider, so the list takes in whatever the world
        // reports.
        w->Overlap(shape, pose, mask, triggers, [&](Collider& c) {
            out.push_back(&c);
            return true;
        });
    }
    return out;
}

std::size_t OverlapInto(btCollisionShape& shape, const Pose& pose, std::span<Collider*> results,
                        LayerMask mask, QueryTriggerInteraction triggers) {
    std::size_t count = 0;
    // An empty buffer has to leave here, because the callback writes to results[count] before it
    // checks for room.
    if (results.empty())
        return 0;
    if (auto w = World()) {
        w->Overlap(shape, pose, mask, triggers, [&](Collider& c) {
            results[count++] = &c;
            // False ends the search once the buffer is full. With room for two, the first collider
            // gives 1 < 2 and goes on, the second gives 2 < 2 and stops.
            return count < results.size();
        });
    }
    return count;
}

// A capsule between two sphere centres: its pose and shape.
struct CapsuleProbe {
    // Held through the base class, since MakeCapsule() chooses between a sphere and a capsule at
    // run time. The probe owns the shape and must outlive the query that uses it.
    std::unique_ptr<btConvexShape> shape;
    Pose pose;
};

CapsuleProbe MakeCapsule(const Vector3& p1, const Vector3& p2, float radius) {
    const Vector3 axis = p2 - p1;
    const float length = axis.Magnitude();
    CapsuleProbe probe;
    probe.pose.position = (p1 + p2) * 0.5f;
    // Centres that almost coincide give no usable direction to turn towards, and the capsule is
    // then practically a sphere, so the rotation is left alone.
    if (length < 1e-5f) {
        probe.shape = std::make_unique<btSphereShape>(radius);
    } else {
        // Bullet's capsule stands along y and its height is the distance between the sphere
        // centres, without the caps. Points (0, 0, 0) and (0, 2, 0) with radius 0.5 give height 2,
        // centre (0, 1, 0) and a full length of 3.
        probe.shape = std::make_unique<btCapsuleShape>(radius, length);
        probe.pose.rotation = Quaternion::FromToRotation(Vector3::up, axis);
    }
    return probe;
}

// NaN fails the first comparison and infinity the second test, so only positive finite sizes reach
// Bullet.
bool ValidSize(float r) {
    return r > 0.0f && std::isfinite(r);
}

// A query box; the margin stays inside thin boxes.
struct QueryBox : btBoxShape {
    explicit QueryBox(const Vector3& half) : btBoxShape(ToBt(half)) {
        // Bullet's box keeps its outer size when the margin changes, but the margin must fit
        // inside it. A smallest half extent of 0.02 gives a margin of 0.01; from 0.08 upwards it
        // stays at 0.04.
        setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
    }
};
bool ValidSize(const Vector3& v) {
    return ValidSize(v.x) && ValidSize(v.y) && ValidSize(v.z);
}

}  // namespace

Vector3 Physics::Gravity() {
    auto w = World();
    return w ? w->Gravity() : Vector3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vector3& gravity) {
    if (auto w = World())
        w->SetGravity(gravity);
}

bool Physics::QueriesHitTriggers() {
    auto w = World();
    return w ? w->QueriesHitTriggers() : true;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (auto w = World())
        w->SetQueriesHitTriggers(hit);
}

bool Physics::AutoSyncTransforms() {
    auto w = World();
    return w && w->AutoSync();
}

void Physics::SetAutoSyncTransforms(bool sync) {
    if (auto w = World())
        w->SetAutoSync(sync);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (auto w = World())
        w->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // Out-of-range layers are answered here, before the world is asked, and count as not ignored.
    if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32)
        return false;
    auto w = World();
    return w && !w->LayersCollide(layer1, layer2);
}

LayerMask Physics::CollisionMaskOf(int layer) {
    if (layer < 0 || layer >= 32)
        return LayerMask();
    auto w = World();
    // With no world every layer is reported as touched, which agrees with
    // GetIgnoreLayerCollision() returning false in that case.
    return w ? LayerMask(w->CollideMask(layer)) : LayerMask::Everything();
}

// Each section is applied only when present and of the right type; otherwise the current setting
// stays. Layers are read before ignoreCollisions because the pairs are looked up by the names set
// there.
void Physics::LoadSettings(const JsonValue& settings) {
    if (const JsonValue* g = settings.Find("gravity"); g && g->IsObject()) {
        // A partial gravity object is filled up from the defaults: {"x": 1} gives (1, -9.81, 0),
        // whatever gravity was before.
        SetGravity({Member(*g, "x", 0.0f), Member(*g, "y", -9.81f), Member(*g, "z", 0.0f)});
    }
    if (const JsonValue* q = settings.Find("queriesHitTriggers"); q && q->IsBool())
        SetQueriesHitTriggers(q->AsBool());
    if (const JsonValue* layers = settings.Find("layers"); layers && layers->IsObject()) {
        for (const auto& [key, name] : layers->AsObject()) {
            int index = -1;
            // std::stoi throws for a key that does not start with a number or does not fit an int.
            // Either way index ends as -1, so the check below logs and skips the entry instead of
            // ending the load.
            try {
                index = std::stoi(key);
            } catch (...) {
                index = -1;
            }
            if (index < 0 || index >= LayerMask::LayerCount || !name.IsString()) {
                Log::Warning("Physics settings: layer entry '{0}' skipped", key);
                continue;
            }
            LayerMask::SetLayerName(index, name.AsString());
        }
    }
    if (const JsonValue* pairs = settings.Find("ignoreCollisions"); pairs && pairs->IsArray()) {
        for (const JsonValue& pair : pairs->AsArray()) {
            const JsonValue::Array* names = pair.IsArray() ? &pair.AsArray() : nullptr;
            // The null and size tests come first, so the two elements are read only when they
            // exist.
            if (!names || names->size() != 2 || !(*names)[0].IsString() || !(*names)[1].IsString()) {
                Log::Warning("Physics settings: an ignoreCollisions entry is not a pair of layer names");
                continue;
            }
            const std::string& first = (*names)[0].AsString();
            const std::string& second = (*names)[1].AsString();
            const int a = LayerMask::NameToLayer(first);
            const int b = LayerMask::NameToLayer(second);
            // A negative index marks a name that no layer has; the rest of the pairs are still
            // read.
            if (a < 0 || b < 0) {
                Log::Warning("Physics settings: unknown layer in ignoreCollisions ['{0}', '{1}']", first,
                             second);
                continue;
            }
            // Loading only adds ignored pairs. A pair ignored earlier stays so even if the new
            // settings do not list it.
            IgnoreLayerCollision(a, b, true);
        }
    }
}

// Structure goes first, then moved transforms, then joints, so that joints are handled after the
// bodies they link have been brought up to date.
void Physics::SyncTransforms() {
    if (auto w = World()) {
        w->SyncStructure();
        w->SyncTransformsIn();
        w->SyncJoints();
    }
}

// Events are dispatched after the step has finished, so callbacks see its results. The local
// shared pointer keeps the world alive until they return.
void Physics::Simulate(float step) {
    if (auto w = World()) {
        w->Step(step);
        w->DispatchEvents();
    }
}

bool Physics::Raycast(const Ray& ray, RaycastHit* hit, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                      LayerMask layerMask, QueryTriggerInteraction triggers) {
    auto w = World();
    // A null list with a hit pointer asks for the nearest hit; RaycastAll() passes them the other
    // way round. The hit pointer may itself be null when the caller only needs the yes or no.
    return w && w->Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    if (auto w = World())
        w->Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers, &hits, nullptr);
    return hits;
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit* hit, float maxDistance,
                         LayerMask layerMask, QueryTriggerInteraction triggers) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit,
                         float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) {
    if (!ValidSize(radius))
        return false;
    auto w = World();
    if (!w)
        return false;
    // The shape sits on the stack, so it is valid only until the cast returns. A sphere looks the
    // same from every side, hence the identity rotation.
    btSphereShape shape(radius);
    return w->ConvexCast(shape, {origin, Quaternion::identity}, direction, maxDistance, layerMask, triggers,
                         nullptr, hit);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance,
                                               LayerMask layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    if (!ValidSize(radius))
        return hits;
    if (auto w = World()) {
        btSphereShape shape(radius);
        w->ConvexCast(shape, {ray.origin, Quaternion::identity}, ray.direction, maxDistance, layerMask,
                      triggers, &hits, nullptr);
    }
    return hits;
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                          const Vector3& direction, RaycastHit* hit, float maxDistance, LayerMask layerMask,
                          QueryTriggerInteraction triggers) {
    if (!ValidSize(radius))
        return false;
    auto w = World();
    if (!w)
        return false;
    // The order of point1 and point2 does not matter: swapping them gives the same centre and the
    // same volume.
    CapsuleProbe probe = MakeCapsule(point1, point2, radius);
    return w->ConvexCast(*probe.shape, probe.pose, direction, maxDistance, layerMask, triggers, nullptr, hit);
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                      RaycastHit* hit, const Quaternion& orientation, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
    if (!ValidSize(halfExtents))
        return false;
    auto w = World();
    if (!w)
        return false;
    QueryBox shape(halfExtents);
    // A rotation needs a unit quaternion, so the caller's orientation is normalized before it goes
    // into the pose; the box overlaps do the same.
    return w->ConvexCast(shape, {center, orientation.Normalized()}, direction, maxDistance, layerMask,
                         triggers, nullptr, hit);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, LayerMask layerMask,
                                              QueryTriggerInteraction triggers) {
    if (!ValidSize(radius))
        return {};
    btSphereShape shape(radius);
    return OverlapAll(shape, {center, Quaternion::identity}, layerMask, triggers);
}

// Only the first entries, up to the returned count, are written; the rest of the buffer keeps its
// old contents. A return equal to the buffer's size can mean that more colliders overlap.
std::size_t Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                                           LayerMask layerMask, QueryTriggerInteraction triggers) {
    if (!ValidSize(radius))
        return 0;
    btSphereShape shape(radius);
    return OverlapInto(shape, {center, Quaternion::identity}, results, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, LayerMask layerMask,
                                           QueryTriggerInteraction triggers) {
    if (!ValidSize(halfExtents))
        return {};
    QueryBox shape(halfExtents);
    return OverlapAll(shape, {center, orientation.Normalized()}, layerMask, triggers);
}

std::size_t Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                        std::span<Collider*> results, const Quaternion& orientation,
                                        LayerMask layerMask, QueryTriggerInteraction triggers) {
    if (!ValidSize(halfExtents))
        return 0;
    QueryBox shape(halfExtents);
    return OverlapInto(shape, {center, orientation.Normalized()}, results, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapCapsule(const Vector3& point1, const Vector3& point2, float radius,
                                               LayerMask layerMask, QueryTriggerInteraction triggers) {
    if (!ValidSize(radius))
        return {};
    CapsuleProbe probe = MakeCapsule(point1, point2, radius);
    return OverlapAll(*probe.shape, probe.pose, layerMask, triggers);
}

std::size_t Physics::OverlapCapsuleNonAlloc(const Vector3& point1, const Vector3& point2, float radius,
                                            std::span<Collider*> results, LayerMask layerMask,
                                            QueryTriggerInteraction triggers) {
    if (!ValidSize(radius))
        return 0;
    // The results go into the caller's buffer, but MakeCapsule() still allocates the probe shape
    // on the heap.
    CapsuleProbe probe = MakeCapsule(point1, point2, radius);
    return OverlapInto(*probe.shape, probe.pose, results, layerMask, triggers);
}

}  // namespace engine
