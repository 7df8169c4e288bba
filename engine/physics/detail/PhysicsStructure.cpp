/*
 * Keeps the Bullet objects matched to the components: which body a collider belongs to, its shape
 * and its place. SyncStructure works off the flagged changes in stages, colliders, then bodies,
 * then separate collision objects, because each stage can make work for the next. SyncTransformsIn
 * carries moved transforms into Bullet and ends with FollowBodies, which puts triggers where their
 * bodies are. Solid colliders of a body are part of its shape, while triggers and colliders
 * without a body have collision objects of their own. PrepareQuery runs the same syncs on demand
 * before a query.
 */
#include "engine/physics/detail/PhysicsWorldInternal.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics_detail {

// Structure: colliders, bodies and their Bullet objects, rebuilt from the components.

BodyState* PhysicsWorld::FindBody(const Collider& collider) const {
    // The walk starts at the collider's own object, so the nearest registered body wins. Null
    // means the collider stands on its own.
    for (const Transform* t = &collider.GetTransform(); t; t = t->Parent()) {
        auto it = _bodyByObject.find(&t->GetGameObject());
        if (it != _bodyByObject.end() && it->second->registered)
            return it->second;
    }
    return nullptr;
}

// Leaves the collider without a body and marked for an object of its own. Losing a solid changes
// the body's shape and mass, so the body is marked as well; losing a trigger does not.
void PhysicsWorld::Detach(ColliderState& c) {
    if (!c.body)
        return;
    BodyState& b = *c.body;
    if (c.trigger) {
        std::erase(b.triggers, &c);
    } else {
        std::erase(b.solids, &c);
        MarkDirty(b);
    }
    c.body = nullptr;
    c.childIndex = -1;
    MarkOwnDirty(c);
}

// Builds the shape at the scale stored in c.scale, which the caller must have set. The volume
// found here is the collider's weight in the automatic centre of mass.
void PhysicsWorld::RebuildShape(ColliderState& c) {
    const ShapeDesc d = c.owner->Describe();
    const Vector3 s = c.scale;
    std::unique_ptr<btCollisionShape> shape;
    Vector3 center = Vector3::Scale(d.center, s);
    float volume = 0.0f;
    switch (d.type) {
        case ShapeDesc::Type::Box: {
            const Vector3 half = Vector3::Scale(Abs(d.size), s) * 0.5f;
            // A flat box keeps a small thickness, so no half extent becomes zero.
            const Vector3 h{std::max(half.x, 1e-4f), std::max(half.y, 1e-4f), std::max(half.z, 1e-4f)};
            auto box = std::make_unique<btBoxShape>(ToBt(h));
            // The margin lies inside the box, so it is held to half the smallest half extent: 0.05
            // gives 0.025, while a half extent of 1 gives the full 0.04.
            box->setMargin(std::min(0.04f, 0.5f * std::min({h.x, h.y, h.z})));
            volume = 8.0f * h.x * h.y * h.z;
            shape = std::move(box);
            break;
        }
        case ShapeDesc::Type::Sphere: {
            // A sphere cannot be stretched, so the largest axis of the scale counts.
            const float r = std::max(std::fabs(d.radius) * std::max({s.x, s.y, s.z}), 1e-4f);
            shape = std::make_unique<btSphereShape>(r);
            volume = 4.0f / 3.0f * Mathf::PI * r * r * r;
            break;
        }
        case ShapeDesc::Type::Capsule: {
            const int axis = std::clamp(d.direction, 0, 2);
            const float across =
                axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
            const float r = std::max(std::fabs(d.radius) * across, 1e-4f);
            const float length = std::fabs(d.height) * s[axis];
            // Bullet takes the length between the cap centres, not the whole height: height 2 with
            // radius 0.5 leaves 1. A capsule no taller than its two caps becomes a sphere.
            const float cylinder = length - 2.0f * r;
            if (cylinder <= 1e-5f) {
                shape = std::make_unique<btSphereShape>(r);
            } else if (axis == 0) {
                shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            } else if (axis == 1) {
                shape = std::make_unique<btCapsuleShape>(r, cylinder);
            } else {
                shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            }
            volume = Mathf::PI * r * r * std::max(cylinder, 0.0f) + 4.0f / 3.0f * Mathf::PI * r * r * r;
            break;
        }
        case ShapeDesc::Type::Hull: {
            // Fewer than four points enclose no space. The volume stays 0, so such a collider has
            // no say in the centre of mass.
            if (d.points.size() < 4) {
                shape = std::make_unique<btEmptyShape>();
                break;
            }
            auto hull = std::make_unique<btConvexHullShape>();
            Vector3 mn = Vector3::positiveInfinity;
            Vector3 mx = Vector3::negativeInfinity;
            for (const Vector3& p : d.points) {
                const Vector3 q = Vector3::Scale(p, s);
                // Passing false puts off the bounds until recalcLocalAabb below, instead of
                // redoing them for each point.
                hull->addPoint(ToBt(q), false);
                mn = Vector3::Min(mn, q);
                mx = Vector3::Max(mx, q);
            }
            hull->setMargin(0.005f);
            hull->recalcLocalAabb();
            const Vector3 size = mx - mn;
            // An estimate, half of the bounding box: a size of 2 x 1 x 1 counts as 1.
            volume = 0.5f * size.x * size.y * size.z;
            shape = std::move(hull);
            break;
        }
    }
    // ChildShapePair finds the collider, and through it the world, by this pointer.
    shape->setUserPointer(&c);
    // A body's compound or a collision object may still point to the old shape, so it is kept
    // until SyncStructure has done its rebuilds.
    if (c.shape)
        _retiredShapes.push_back(std::move(c.shape));
    c.shape = std::move(shape);
    c.center = btTransform(btQuaternion::getIdentity(), ToBt(center));
    c.volume = volume;
    c.shapeDirty = false;
}

// Compares the collider with what was last built and marks what has to be rebuilt: the body for a
// solid that has one, otherwise the collider's own object. The rebuilding itself, apart from the
// shape, is left to the later stages of SyncStructure.
void PhysicsWorld::CheckCollider(ColliderState& c) {
    Collider& collider = *c.owner;
    const Transform& transform = collider.GetTransform();
    BodyState* body = FindBody(collider);
    const bool trigger = collider.IsTrigger();
    const int layer = collider.GetGameObject().Layer();
    // Scale and pose relative to the body are computed again only when the chain moved.
    const bool chainMoved = c.chainMoved;
    c.chainMoved = false;
    c.check = false;
    // The sign of the scale is dropped, so -2 builds the same size as 2.
    const Vector3 scale = chainMoved ? Abs(transform.LossyScale()) : c.scale;
    bool shapeChanged = false;
    bool bodyChanged = false;
    if (c.shapeDirty || !(scale == c.scale) || !c.shape) {
        c.scale = scale;
        RebuildShape(c);
        shapeChanged = true;
    }
    if (body != c.body || trigger != c.trigger) {
        // Has to run before c.trigger changes, as Detach uses the old value to pick the list the
        // collider is in.
        Detach(c);
        c.trigger = trigger;
        c.layer = layer;
        c.body = body;
        if (body) {
            if (trigger) {
                body->triggers.push_back(&c);
            } else {
                body->solids.push_back(&c);
                MarkDirty(*body);
            }
        }
        MarkOwnDirty(c);
        c.relative = {Vector3::zero, Quaternion::identity};
        // The marks just set already cover a new shape, so the block for it further down can be
        // skipped.
        shapeChanged = false;
        bodyChanged = true;
    }
    if (layer != c.layer) {
        c.layer = layer;
        if (c.body && !c.trigger) {
            MarkDirty(*c.body);
        } else {
            MarkOwnDirty(c);
        }
    }
    if (shapeChanged) {
        if (c.body && !c.trigger) {
            MarkDirty(*c.body);
        } else {
            MarkOwnDirty(c);
        }
    }
    if (c.body && (chainMoved || bodyChanged)) {
        Pose relative{Vector3::zero, Quaternion::identity};
        const Transform& bodyTransform = c.body->owner->GetTransform();
        // On the body's own object the identity is used as is. Computing it could leave rounding
        // errors, and RebuildBody would then miss its shortcut for a single centred shape.
        if (&bodyTransform != &transform) {
            const Quaternion inverse = Quaternion::Inverse(bodyTransform.Rotation());
            relative.position = inverse * (transform.Position() - bodyTransform.Position());
            relative.rotation = inverse * transform.Rotation();
        }
        if (!(relative == c.relative)) {
            c.relative = relative;
            // A trigger only needs its new offset, which FollowBodies applies. A solid is fixed
            // into the body's shape, so the body is rebuilt.
            if (c.trigger) {
                c.inBody = c.body->ComOffset().inverse() * ToBt(relative) * c.center;
            } else {
                MarkDirty(*c.body);
            }
        }
    }
}

// Applies shape, mass, constraints and layers to the existing btRigidBody, taking it out of the
// world meanwhile so that Bullet pairs it afresh. The object's pose is kept, and so are the
// velocities of a body that is not kinematic.
void PhysicsWorld::RebuildBody(BodyState& b) {
    Rigidbody& rb = *b.owner;
    // Read with the old centre of mass; SetObjectPose below uses the new one. The object therefore
    // stays in place when its centre of mass shifts.
    const Pose pose = b.ObjectPose();
    const btVector3 linear = b.body->getLinearVelocity();
    const btVector3 angular = b.body->getAngularVelocity();
    if (b.inWorld) {
        // Has to come before the removal, because Bullet drops the body's contact pairs along with
        // it.
        for (const ColliderState* c : b.solids)
            WakeTouching(*c);
        _dynamics->removeRigidBody(b.body.get());
    }
    b.inWorld = false;

    // Centre of mass.
    Vector3 com = rb._centerOfMass;
    // The mean of the collider centres weighted by volume: volume 1 at x = 0 and volume 3 at x = 4
    // give x = 12 / 4 = 3. With no volume at all the object's origin is used.
    if (rb._automaticCenterOfMass) {
        float total = 0.0f;
        Vector3 sum;
        for (const ColliderState* c : b.solids) {
            const Vector3 center =
                c->relative.position + c->relative.rotation * FromBt(c->center.getOrigin());
            sum += center * c->volume;
            total += c->volume;
        }
        com = total > 0.0f ? sum / total : Vector3::zero;
    }
    b.com = com;
    // Bullet puts a body's origin at its centre of mass, so the colliders' places are expressed
    // from there.
    const btTransform fromCom = b.ComOffset().inverse();
    for (ColliderState* c : b.solids)
        c->inBody = fromCom * ToBt(c->relative) * c->center;
    for (ColliderState* c : b.triggers)
        c->inBody = fromCom * ToBt(c->relative) * c->center;

    // Shape.
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = &b.empty;
    // One shape sitting exactly on the centre of mass needs no compound around it. Its child index
    // is -1, which Proxy::ColliderAt answers with the first solid.
    if (b.solids.size() == 1 && IsIdentity(b.solids.front()->inBody)) {
        shape = b.solids.front()->shape.get();
        b.solids.front()->childIndex = -1;
    } else if (!b.solids.empty()) {
        // Above eight children the compound gets a bounding box tree; below that, testing the
        // children one by one will do.
        compound = std::make_unique<btCompoundShape>(b.solids.size() > 8, static_cast<int>(b.solids.size()));
        for (std::size_t i = 0; i < b.solids.size(); ++i) {
            compound->addChildShape(b.solids[i]->inBody, b.solids[i]->shape.get());
            b.solids[i]->childIndex = static_cast<int>(i);
        }
        shape = compound.get();
    }
    b.body->setCollisionShape(shape);
    // Only now may the old compound go, since the body pointed to it until the line above.
    b.compound = std::move(compound);

    // Mass and kind.
    b.kinematic = rb._isKinematic;
    int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.kinematic) {
        b.body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Zero mass means Bullet's forces and contacts cannot push the body; it goes where it is
        // put. It is also kept from falling asleep.
        b.body->setMassProps(0.0f, btVector3(0, 0, 0));
        b.body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b.body->setCollisionFlags(flags);
        btVector3 inertia(1, 1, 1);
        if (shape == &b.empty) {
            // Without a shape there is nothing to derive inertia from, so that of a solid unit
            // cube is used: m * (1 + 1) / 12 = m / 6, or 0.5 for a mass of 3.
            inertia *= rb._mass / 6.0f;
        } else {
            shape->calculateLocalInertia(rb._mass, inertia);
        }
        b.body->setMassProps(rb._mass, inertia);
        b.body->forceActivationState(ACTIVE_TAG);
        b.body->setDeactivationTime(0.0f);
    }
    if (rb._useGravity) {
        b.body->setFlags(b.body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    } else {
        b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.body->setGravity(btVector3(0, 0, 0));
    }
    const RigidbodyConstraints k = rb._constraints;
    // A frozen axis gets the factor 0, which cancels motion from forces and impulses along it; a
    // free one gets 1.
    auto free = [k](RigidbodyConstraints flag) { return HasFlag(k, flag) ? 0.0f : 1.0f; };
    b.body->setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                      free(RigidbodyConstraints::FreezePositionY),
                                      free(RigidbodyConstraints::FreezePositionZ)));
    b.body->setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                       free(RigidbodyConstraints::FreezeRotationY),
                                       free(RigidbodyConstraints::FreezeRotationZ)));
    // Remembering the step length lets Step leave the damping alone until a different length
    // comes.
    b.dampingStep = _lastStep;
    b.body->setDamping(DampingFor(rb._drag, _lastStep), DampingFor(rb._angularDrag, _lastStep));
    b.body->setSleepingThresholds(SLEEP_LINEAR, SLEEP_ANGULAR);
    b.body->setFriction(FRICTION);

    b.proxy.layerBits = 0;
    b.proxy.collideMask = 0;
    // The union over the solids: layers 0 and 3 give the bits 1 + 8 = 9. A pair thus passes if one
    // child could collide, and ChildrenCollide decides for the single children.
    for (const ColliderState* c : b.solids) {
        b.proxy.layerBits |= 1u << c->layer;
        b.proxy.collideMask |= _collideMask[static_cast<std::size_t>(c->layer)];
    }

    b.SetObjectPose(pose, true);
    if (!b.kinematic) {
        b.body->setLinearVelocity(linear);
        b.body->setAngularVelocity(angular);
    }
    b.body->updateInertiaTensor();
    // A body that is no longer registered is brought up to date but stays out of the world.
    if (b.registered) {
        _dynamics->addRigidBody(b.body.get());
        if (!b.kinematic && !rb._useGravity)
            b.body->setGravity(btVector3(0, 0, 0));
        b.inWorld = true;
    }
    b.dirty = false;
    b.writeChecked = false;  // the centre of mass may have moved
    ++b.version;
    // Trigger offsets start from the centre of mass, so they are set up again in the stage after
    // the bodies.
    for (ColliderState* c : b.triggers)
        MarkOwnDirty(*c);
    Moved(b);  // its pose is compared with the transform's in the next sync
}

void PhysicsWorld::RemoveOwn(ColliderState& c) {
    if (c.inWorld)
        WakeTouching(c);
    if (c.inWorld && c.object)
        _dynamics->removeCollisionObject(c.object.get());
    c.inWorld = false;
}

void PhysicsWorld::RebuildOwn(ColliderState& c) {
    // Comes before the early return, so that a collider which has just become a solid of a body
    // loses its former object from the world.
    RemoveOwn(c);
    c.ownDirty = false;
    if (c.body && !c.trigger)
        return;  // a child of its body's shape
    if (!c.object)
        c.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.object;
    o.setCollisionShape(c.shape.get());
    o.setUserPointer(&c.proxy);
    o.setFriction(FRICTION);
    c.proxy.kind = c.trigger ? Proxy::Kind::Trigger : Proxy::Kind::Static;
    c.proxy.body = c.body;
    c.proxy.collider = &c;
    c.proxy.layerBits = 1u << c.layer;
    c.proxy.collideMask = _collideMask[static_cast<std::size_t>(c.layer)];
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    if (c.body) {
        c.inBody = c.body->ComOffset().inverse() * ToBt(c.relative) * c.center;
        o.setWorldTransform(c.body->body->getWorldTransform() * c.inBody);
        // Bullet skips a pair when both sides are inactive. A trigger carried by a body stays
        // active so its overlaps are still tested, even against sleeping objects.
        o.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        c.lastPose = TransformPose(c.owner->GetTransform());
        o.setWorldTransform(ToBt(c.lastPose) * c.center);
        o.forceActivationState(ISLAND_SLEEPING);
    }
    o.setInterpolationWorldTransform(o.getWorldTransform());
    _dynamics->addCollisionObject(&o);
    c.inWorld = true;
}

// Puts parents before their children. WriteBack relies on it: moving a parent's transform carries
// its children along, so a child's pose has to be written afterwards. The stable sort keeps bodies
// of equal depth in their former order.
void PhysicsWorld::SortBodies() {
    std::stable_sort(_bodies.begin(), _bodies.end(),
                     [](const BodyState* a, const BodyState* b) { return a->depth < b->depth; });
    ReindexBodies();
    _bodiesUnsorted = false;
}

// Only what changed since the last sync is looked at: the colliders and bodies on the changed lists
// (their transforms told them, or a setting did), everything when a body came or went, and rebuilds
// when something is dirty. Lists are worked through in the order of the colliders and bodies, as
// Bullet's results depend on the order in which objects are added and moved.
void PhysicsWorld::SyncStructure() {
    SortChanged();
    for (BodyState* b : _changedBodies) {
        if (!b->poseMoved)
            continue;  // only a move asked for: the parents are the same
        int depth = 0;
        for (const Transform* t = b->owner->GetTransform().Parent(); t; t = t->Parent())
            ++depth;
        if (depth != b->depth) {
            b->depth = depth;
            _bodiesUnsorted = true;
        }
    }
    if (_bodiesUnsorted)
        SortBodies();
    if (_checkAll) {
        _checkAll = false;
        for (ColliderState* c : _colliders)
            CheckCollider(*c);
    } else {
        for (ColliderState* c : _changedColliders) {
            if (c->check)
                CheckCollider(*c);
        }
    }
    // Bodies go before the separate objects, because RebuildBody marks its triggers and
    // CheckCollider may have marked either kind.
    if (_bodiesDirty) {
        _bodiesDirty = false;
        for (BodyState* b : _bodies) {
            if (b->dirty)
                RebuildBody(*b);
        }
    }
    if (_ownsDirty) {
        _ownsDirty = false;
        for (ColliderState* c : _colliders) {
            if (c->ownDirty)
                RebuildOwn(*c);
        }
    }
    // By now the dirty bodies and objects have been given their new shapes, so the old ones can be
    // freed.
    _retiredShapes.clear();
    _structureDirty = false;
}

// Expects SyncStructure to have run. Reads the transforms of listed bodies and colliders, applies
// requested moves, and empties the lists except for colliders still waiting for a check.
void PhysicsWorld::SyncTransformsIn() {
    SortChanged();
    for (BodyState* b : _changedBodies) {
        const bool poseMoved = b->poseMoved;
        b->listed = b->poseMoved = false;
        if (!b->inWorld)
            continue;  // when it comes into the world, its rebuild lists it again
        bool moved = false;
        const Pose pose = poseMoved ? TransformPose(b->owner->GetTransform()) : b->lastSynced;
        // Poses written by the physics leave lastSynced equal to the transform, so a difference
        // means game code moved it. The body is teleported and its step poses are dropped, or
        // interpolation would sweep across the gap.
        if (!(pose == b->lastSynced)) {
            b->SetObjectPose(pose, true);
            b->lastSynced = pose;
            b->hasStepPose = false;
            b->body->activate(true);
            moved = true;
        }
        if (b->movePosition || b->moveRotation) {
            const Pose current = b->ObjectPose();
            // A request for only one half keeps the other: moving the position alone leaves the
            // current rotation.
            const Pose target{b->movePosition.value_or(current.position),
                              b->moveRotation.value_or(current.rotation)};
            b->movePosition.reset();
            b->moveRotation.reset();
            if (b->kinematic) {
                // Without a teleport the start of the step stays at the old pose, and Bullet
                // derives the velocity from the way covered: 0.1 in a step of 0.02 gives 5.
                b->SetObjectPose(target, false);
                b->movedKinematic = true;
            } else {
                b->SetObjectPose(target, true);
                b->body->activate(true);
            }
            moved = true;
        }
        if (moved) {
            // The world does not refresh the boxes of resting objects by itself, so this one is
            // brought up to date by hand.
            _dynamics->updateSingleAabb(b->body.get());
            // Whatever hangs on a moving body wakes up.
            for (JointState* j : b->joints) {
                for (BodyState* other : {j->a, j->b}) {
                    if (other && other != b)
                        other->body->activate(true);
                }
            }
        }
    }
    _changedBodies.clear();
    for (ColliderState* c : _changedColliders) {
        if (!c->poseMoved)
            continue;
        c->poseMoved = false;
        // A trigger on a body is placed by FollowBodies, and a solid moves with its body's shape.
        // Only colliders standing alone are moved here.
        if (!c->inWorld || c->body)
            continue;
        const Pose pose = TransformPose(c->owner->GetTransform());
        if (pose == c->lastPose)
            continue;
        c->lastPose = pose;
        c->object->setWorldTransform(ToBt(pose) * c->center);
        c->object->setInterpolationWorldTransform(c->object->getWorldTransform());
        _dynamics->updateSingleAabb(c->object.get());
    }
    std::erase_if(_changedColliders, [](ColliderState* c) {
        c->listed = c->check;  // a check still to come keeps it listed
        return !c->listed;
    });
    FollowBodies();
}

// Places triggers from the body's pose in Bullet rather than from the transforms, which may show
// an interpolated pose.
void PhysicsWorld::FollowBodies() {
    for (BodyState* b : _bodies) {
        if (!b->inWorld)
            continue;
        for (ColliderState* c : b->triggers) {
            if (!c->inWorld)
                continue;
            c->object->setWorldTransform(b->body->getWorldTransform() * c->inBody);
            _dynamics->updateSingleAabb(c->object.get());
        }
    }
}

void PhysicsWorld::PrepareQuery() {
    // Step only notes that the boxes are out of date, so they are refreshed here when a query
    // needs them.
    if (_aabbsStale) {
        _dynamics->updateAabbs();
        _aabbsStale = false;
    }
    // Only what game code changed through the physics API (layers and parents count from the next step).
    if (_structureDirty)
        SyncStructure();
    // With this setting off, queries see the transforms as they were at the last sync.
    if (_autoSync) {
        SyncTransformsIn();
        SyncJoints();
    }
}

}  // namespace engine::physics_detail
