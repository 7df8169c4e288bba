/*
 * Answers raycasts, shape casts and overlap tests through Bullet callbacks. Bullet first offers
 * each candidate object to needsCollision, a coarse filter by object, and then reports hits to
 * addSingleResult, which finds the actual collider and filters again. Casts are first shortened to
 * the bounds of the broadphase, their hits gathered as fractions of that shortened length, then
 * sorted and converted to RaycastHit. Overlaps hand each collider straight to the caller's
 * function instead.
 */
#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine::physics_detail {

namespace {

// Coarse test before any shape is examined. An object can hold colliders on different layers, so a
// match in layerBits only means that some collider may qualify; AcceptCollider settles it. Rope
// objects are rejected here.
bool AcceptProxy(const btBroadphaseProxy* proxy, std::uint32_t mask, bool triggers) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* p = object ? static_cast<const Proxy*>(object->getUserPointer()) : nullptr;
    if (!p || p->kind == Proxy::Kind::Rope)
        return false;
    if (p->kind == Proxy::Kind::Trigger && !triggers)
        return false;
    return (p->layerBits & mask) != 0;
}

// Exact test for the collider that was hit. A collider on layer 3 has bit 8, so it passes a mask
// of 9 (8 + 1) but not one of 5 (4 + 1).
ColliderState* AcceptCollider(const btCollisionObject* object, int index, std::uint32_t mask, bool triggers) {
    const auto* p = object ? static_cast<const Proxy*>(object->getUserPointer()) : nullptr;
    if (!p)
        return nullptr;
    ColliderState* c = p->ColliderAt(index);
    if (!c || !c->registered)
        return nullptr;
    if (c->trigger && !triggers)
        return nullptr;
    if (((1u << c->layer) & mask) == 0)
        return nullptr;
    return c;
}

// A hit before conversion. The fraction refers to the length actually cast, not to the caller's
// maximum distance.
struct Found {
    ColliderState* collider;
    float fraction;
    btVector3 point;
    btVector3 normal;
};

class RayCallback final : public btCollisionWorld::RayResultCallback {
public:
    RayCallback(std::uint32_t mask, bool triggers, bool all) : _mask(mask), _triggers(triggers), _all(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return AcceptProxy(proxy, _mask, _triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Without shape information there is no child index, and -1 is passed on to ColliderAt.
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderState* c = AcceptCollider(r.m_collisionObject, index, _mask, _triggers);
        // Returning the current closest fraction ignores the hit without shortening the ray, so a
        // filtered collider does not hide those behind it.
        if (!c)
            return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The point stays zero because ToHit computes it from the ray itself.
        found.push_back({c, r.m_hitFraction, btVector3(0, 0, 0), normal});
        // When collecting all hits the ray keeps its full length. Otherwise it is cut at this hit,
        // and Bullet can skip whatever lies farther away.
        if (_all)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        return r.m_hitFraction;
    }

    std::vector<Found> found;

private:
    std::uint32_t _mask;
    bool _triggers;
    bool _all;
};

class SweepCallback final : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCallback(std::uint32_t mask, bool triggers, bool all)
        : _mask(mask), _triggers(triggers), _all(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return AcceptProxy(proxy, _mask, _triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // A shape that overlaps the cast shape at its start is reported at fraction 0: not a hit.
        if (!(r.m_hitFraction > 0.0f))
            return m_closestHitFraction;
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderState* c = AcceptCollider(r.m_hitCollisionObject, index, _mask, _triggers);
        if (!c)
            return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Unlike for a ray, the point cannot be derived from the fraction, as the shape may touch
        // away from its path, so Bullet's point is stored.
        found.push_back({c, r.m_hitFraction, r.m_hitPointLocal, normal});
        if (_all)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }

    std::vector<Found> found;

private:
    std::uint32_t _mask;
    bool _triggers;
    bool _all;
};

// Reports each touching collider once. The probe and the caller's function are held by reference
// and must outlive the contact test.
class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const btCollisionObject& probe, std::uint32_t mask, bool triggers,
                    const std::function<bool(Collider&)>& found)
        : _probe(probe), _mask(mask), _triggers(triggers), _found(found) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // The contact test cannot be aborted from here, so once stopped, the remaining objects are
        // turned away before their shapes are tested.
        return !_stopped && AcceptProxy(proxy, _mask, _triggers);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // Bullet also reports points with a small gap; a positive distance means the shapes do not
        // touch.
        if (_stopped || cp.getDistance() > 0.0f)
            return 0;
        // The probe may come as either of the two objects, and the child index has to be taken
        // from the other one.
        const bool firstIsProbe = w0->getCollisionObject() == &_probe;
        const btCollisionObject* other = firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
        const int index = firstIsProbe ? i1 : i0;
        ColliderState* c = AcceptCollider(other, index, _mask, _triggers);
        // Two shapes can have several contact points, so colliders already reported are
        // remembered.
        if (!c || std::find(_seen.begin(), _seen.end(), c) != _seen.end())
            return 0;
        _seen.push_back(c);
        // The caller ends the search by returning false.
        if (!_found(*c->owner))
            _stopped = true;
        return 0;
    }

private:
    const btCollisionObject& _probe;
    std::uint32_t _mask;
    bool _triggers;
    const std::function<bool(Collider&)>& _found;
    std::vector<ColliderState*> _seen;
    bool _stopped = false;
};

// Length of the part of the ray from `origin` along unit `direction` that lies inside `box`
// (the box grown by `inflate`); false when the ray misses it.
bool LengthInside(const btVector3& mn, const btVector3& mx, const Vector3& origin, const Vector3& direction,
                  float inflate, float& length) {
    // Intersects the ray with the three pairs of box planes, keeping the latest entry and the
    // earliest exit. The result is the distance from the origin to the exit: for x from 0 to 10,
    // inflate 1, origin -5 and direction +x, entry is at 4 and length is 16. Starting inside at 5
    // gives 6. A box behind the origin has a negative exit and is missed.
    float enter = 0.0f;
    float exit = Mathf::Infinity;
    for (int i = 0; i < 3; ++i) {
        const float lo = mn[i] - inflate;
        const float hi = mx[i] + inflate;
        const float o = origin[i];
        const float d = direction[i];
        // The ray runs parallel to these planes, so dividing by d would give infinite or undefined
        // distances. It either lies between them throughout or misses the box.
        if (std::fabs(d) < 1e-12f) {
            if (o < lo || o > hi)
                return false;
            continue;
        }
        float t0 = (lo - o) / d;
        float t1 = (hi - o) / d;
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit)
            return false;
    }
    length = exit;
    return true;
}

// Infinity is accepted, because the casts limit the distance to the world bounds afterwards.
bool ValidDistance(float d) {
    return !std::isnan(d) && d > 0.0f;
}

// The length must be the one the cast used: fraction 0.25 of a ray cut to 16 gives distance 4. The
// rigidbody is null for a collider without a body.
RaycastHit ToHit(const Found& f, const Vector3& origin, const Vector3& direction, float length, bool ray) {
    RaycastHit hit;
    hit.collider = f.collider->owner;
    hit.rigidbody = f.collider->body ? f.collider->body->owner : nullptr;
    hit.distance = f.fraction * length;
    hit.point = ray ? origin + direction * hit.distance : FromBt(f.point);
    hit.normal = FromBt(f.normal).Normalized();
    return hit;
}

void Collect(std::vector<Found>& found, const Vector3& origin, const Vector3& direction, float length,
             bool ray, std::vector<RaycastHit>* all, RaycastHit* nearest) {
    // Bullet reports hits in no useful order. The stable sort puts the nearest first and leaves
    // hits at equal fractions in the order they came.
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.fraction < b.fraction; });
    if (all) {
        all->clear();
        all->reserve(found.size());
        for (const Found& f : found)
            all->push_back(ToHit(f, origin, direction, length, ray));
    }
    // Left untouched when there is no hit, so callers have to check the returned bool before using
    // it.
    if (nearest && !found.empty())
        *nearest = ToHit(found.front(), origin, direction, length, ray);
}

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
                           QueryTriggerInteraction triggers, std::vector<RaycastHit>* all,
                           RaycastHit* nearest) {
    // Cleared before the early returns, so a failed query does not leave old hits in the list.
    if (all)
        all->clear();
    const Vector3 dir = direction.Normalized();
    if (dir == Vector3::zero || !ValidDistance(maxDistance))
        return false;
    PrepareQuery();
    btVector3 mn;
    btVector3 mx;
    _broadphase->getBroadphaseAabb(mn, mx);
    float length = 0.0f;
    // The end point must be finite even for an infinite maximum distance, so the ray is cut where
    // it leaves the broadphase bounds grown by 1. A ray that misses these bounds cannot hit
    // anything.
    if (!LengthInside(mn, mx, origin, dir, 1.0f, length))
        return false;
    length = std::min(length, maxDistance);
    if (!(length > 0.0f))
        return false;
    const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                             (triggers == QueryTriggerInteraction::UseGlobal && _queriesHitTriggers);
    // Asking for the full list switches off the shortening of the ray, even if the nearest hit is
    // wanted too.
    RayCallback callback(mask.Value(), hitTriggers, all != nullptr);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * length);
    Dynamics().rayTest(from, to, callback);
    if (callback.found.empty())
        return false;
    Collect(callback.found, origin, dir, length, true, all, nearest);
    return true;
}

bool PhysicsWorld::ConvexCast(const btConvexShape& shape, const Pose& start, const Vector3& direction,
                              float maxDistance, LayerMask mask, QueryTriggerInteraction triggers,
                              std::vector<RaycastHit>* all, RaycastHit* nearest) {
    if (all)
        all->clear();
    const Vector3 dir = direction.Normalized();
    if (dir == Vector3::zero || !ValidDistance(maxDistance))
        return false;
    PrepareQuery();
    btVector3 mn;
    btVector3 mx;
    _broadphase->getBroadphaseAabb(mn, mx);
    btVector3 center;
    btScalar radius = 0;
    shape.getBoundingSphere(center, radius);
    float length = 0.0f;
    // The path is that of the shape's position, and the shape can touch the bounds while this
    // point is still outside. The bounds are therefore grown by its bounding radius as well.
    if (!LengthInside(mn, mx, start.position, dir, radius + 1.0f, length))
        return false;
    length = std::min(length, maxDistance);
    if (!(length > 0.0f))
        return false;
    const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                             (triggers == QueryTriggerInteraction::UseGlobal && _queriesHitTriggers);
    SweepCallback callback(mask.Value(), hitTriggers, all != nullptr);
    const btTransform from = ToBt(start);
    // The end transform keeps the starting rotation, so the shape slides along without turning.
    btTransform to = from;
    to.setOrigin(ToBt(start.position + dir * length));
    Dynamics().convexSweepTest(&shape, from, to, callback, 0.0f);
    if (callback.found.empty())
        return false;
    Collect(callback.found, start.position, dir, length, false, all, nearest);
    return true;
}

void PhysicsWorld::Overlap(btCollisionShape& shape, const Pose& pose, LayerMask mask,
                           QueryTriggerInteraction triggers, const std::function<bool(Collider&)>& found) {
    PrepareQuery();
    const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                             (triggers == QueryTriggerInteraction::UseGlobal && _queriesHitTriggers);
    // The probe is a temporary object that is not added to the world, so other queries and the
    // simulation do not meet it. The caller's function runs while Bullet is still walking through
    // the candidates.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(ToBt(pose));
    OverlapCallback callback(probe, mask.Value(), hitTriggers, found);
    Dynamics().contactTest(&probe, callback);
}

}  // namespace engine::physics_detail
