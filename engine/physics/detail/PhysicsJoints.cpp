/*
 * Keeps the simulated joints in step with the joint components. SyncJoints decides per joint
 * whether to leave it, unlink it or rebuild it, and BuildJoint turns its description into a Bullet
 * constraint or, for distance springs, just a pair of anchor frames. ApplyDistanceSprings applies
 * forces at those anchors, and relies on SyncJoints having linked the joint to its bodies. A
 * linked joint is listed and counted in each body it holds, and Unlink undoes exactly that.
 */
#include "engine/physics/detail/PhysicsWorldInternal.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics_detail {

namespace {

// Builds the joint frame with x along the axis and y along the part of the secondary axis
// perpendicular to it. A zero axis falls back to right.
btQuaternion JointRotation(const Vector3& axis, const Vector3& secondary) {
    Vector3 x = axis.Normalized();
    if (x == Vector3::zero)
        x = Vector3::right;
    Vector3 y = Vector3::ProjectOnPlane(secondary, x).Normalized();
    if (y == Vector3::zero) {
        // The secondary axis was zero or parallel to x, so another helper is needed that is not
        // parallel itself. For an axis pointing straight up, x.y is 1 and forward is used instead
        // of up.
        y = Vector3::ProjectOnPlane(std::fabs(x.y) < 0.9f ? Vector3::up : Vector3::forward, x).Normalized();
    }
    const Vector3 z = Vector3::Cross(x, y);
    // The constructor takes rows, so the three axes end up as the columns of the matrix.
    const btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    btQuaternion q;
    basis.getRotation(q);
    return q;
}

}  // namespace

// Joints: Bullet constraints built from the joint components, and distance springs.

void JointState::Unlink() {
    // The world holds a plain pointer to the constraint, so it has to be removed there before the
    // constraint is destroyed. Distance springs have no constraint and go straight to the bodies.
    if (constraint && inWorld && world)
        world->Dynamics().removeConstraint(constraint.get());
    inWorld = false;
    constraint.reset();
    for (BodyState* body : {a, b}) {
        if (!body)
            continue;
        std::erase(body->joints, this);
        --body->constraintCount;
        // A sleeping body would otherwise stay where the joint held it. Calling Unlink again does
        // nothing to the bodies, because both pointers are cleared below.
        body->body->activate(true);
    }
    a = nullptr;
    b = nullptr;
    live = false;
}

void PhysicsWorld::SyncJoints() {
    for (JointState* j : _joints) {
        Joint& joint = *j->owner;
        Rigidbody* own = joint.GetComponent<Rigidbody>();
        BodyState* a = own && own->_state && own->_state->registered ? own->_state : nullptr;
        Rigidbody* connected = joint.ConnectedBody();
        BodyState* b =
            connected && connected->_state && connected->_state->registered ? connected->_state : nullptr;
        if (!own) {
            if (!j->loggedMissingBody) {
                Log::Error("{0} on '{1}' needs a Rigidbody on its object", joint.GetTypeName(), joint.Name());
                // Remembered so that the error is not logged again on each later sync.
                j->loggedMissingBody = true;
            }
            j->Unlink();
            continue;
        }
        // A connected body that is set but not yet in the world makes the joint wait. Without this
        // test the joint would be built against the world instead.
        const bool usable = a && a->inWorld && (!connected || (b && b->inWorld));
        if (!usable) {
            j->Unlink();
            continue;
        }
        // A different connected body needs a new rest pose; rebuilds for other reasons keep the
        // old one.
        if (connected != j->configuredFor)
            j->configured = false;
        // Body versions are compared because the frames and the constraint depend on the body as
        // it was when the joint was built.
        if (j->live && !j->dirty && j->a == a && j->b == b && a->version == j->aVersion &&
            (!b || b->version == j->bVersion) && j->configured) {
            continue;
        }
        j->Unlink();
        BuildJoint(*j);
    }
}

// Expects an unlinked joint whose bodies are already in the world, as SyncJoints ensures;
// otherwise the joint would be listed and counted twice.
void PhysicsWorld::BuildJoint(JointState& j) {
    Joint& joint = *j.owner;
    Rigidbody& own = *joint.GetComponent<Rigidbody>();
    BodyState* a = own._state;
    Rigidbody* connected = joint.ConnectedBody();
    BodyState* b = connected ? connected->_state : nullptr;
    j.desc = joint.Describe();
    const btQuaternion jointRotation = JointRotation(joint.Axis(), j.desc.secondaryAxis);
    const Pose poseA = a->StartPose();
    // Body poses carry no scale, so it is applied to the anchor here. An anchor at x 0.5 on an
    // object scaled by 2 lies 1 unit from its origin.
    const Vector3 anchorInA = Vector3::Scale(joint.Anchor(), Abs(own.GetTransform().LossyScale()));
    const btTransform jointInA(jointRotation, ToBt(anchorInA));
    // The rest pose is captured once and then reused. Taking it again on a rebuild would make
    // whatever stretch or bend the joint has at that moment its new rest state.
    if (!j.configured) {
        const btTransform jointWorld = ToBt(poseA) * jointInA;
        if (b) {
            const Pose poseB = b->StartPose();
            const Vector3 scaleB = Abs(connected->GetTransform().LossyScale());
            btTransform inB = ToBt(poseB).inverse() * jointWorld;
            if (joint._autoConfigureConnectedAnchor) {
                const Vector3 local = FromBt(inB.getOrigin());
                // The stored anchor is unscaled, the inverse of the scaling used for a manual
                // anchor: an offset of 3 at scale 2 is stored as 1.5. An axis with zero scale gets
                // 0 to avoid dividing by it.
                joint._connectedAnchor = {scaleB.x > 0 ? local.x / scaleB.x : 0.0f,
                                          scaleB.y > 0 ? local.y / scaleB.y : 0.0f,
                                          scaleB.z > 0 ? local.z / scaleB.z : 0.0f};
            } else {
                inB.setOrigin(ToBt(Vector3::Scale(joint._connectedAnchor, scaleB)));
            }
            j.restInB = FromBt(inB);
        } else {
            btTransform inWorld = jointWorld;
            if (joint._autoConfigureConnectedAnchor) {
                // Without a connected body, the connected anchor is a position in world space.
                joint._connectedAnchor = FromBt(jointWorld.getOrigin());
            } else {
                inWorld.setOrigin(ToBt(joint._connectedAnchor));
            }
            j.restInB = FromBt(inWorld);
        }
        j.configured = true;
        j.configuredFor = connected;
    }
    // Bullet places a body's origin at its centre of mass, so both frames are moved from the
    // object's origin to there. The world side needs no such shift.
    j.frameA = a->ComOffset().inverse() * jointInA;
    j.frameB = b ? b->ComOffset().inverse() * ToBt(j.restInB) : ToBt(j.restInB);
    j.a = a;
    j.b = b;
    a->joints.push_back(&j);
    ++a->constraintCount;
    if (b) {
        b->joints.push_back(&j);
        ++b->constraintCount;
    }
    j.aVersion = a->version;
    j.bVersion = b ? b->version : 0;
    j.dirty = false;
    j.live = true;
    // A distance spring needs only the links and the two frames; ApplyDistanceSprings does the
    // rest.
    if (j.desc.kind == JointDesc::Kind::DistanceSpring)
        return;

    auto constraint = std::make_unique<btGeneric6DofSpring2Constraint>(
        *a->body, b ? *b->body : btTypedConstraint::getFixedBody(), j.frameA, j.frameB, RO_XYZ);
    for (int i = 0; i < 3; ++i) {
        const JointDesc::Axis& axis = j.desc.linear[static_cast<std::size_t>(i)];
        if (axis.locked) {
            constraint->setLimit(i, 0.0f, 0.0f);
        } else if (axis.limited) {
            constraint->setLimit(i, axis.low, axis.high);
        } else {
            // Bullet treats a lower limit above the upper one as a free axis, and equal limits as
            // a locked one.
            constraint->setLimit(i, 1.0f, -1.0f);
        }
        if (axis.spring && !axis.locked) {
            constraint->enableSpring(i, true);
            constraint->setStiffness(i, axis.stiffness);
            constraint->setDamping(i, axis.damping);
            constraint->setEquilibriumPoint(i, axis.target);
        }
    }
    for (int i = 0; i < 3; ++i) {
        const JointDesc::Axis& axis = j.desc.angular[static_cast<std::size_t>(i)];
        const int index = 3 + i;
        // With rotation order XYZ the middle angle becomes singular at 90 degrees, so it is held
        // just short of that: a limit of 120 becomes 89 on y but stays 120 on x and z.
        const float maxAngle = i == 1 ? 89.0f : 180.0f;
        if (axis.locked) {
            constraint->setLimit(index, 0.0f, 0.0f);
        } else if (axis.limited) {
            const float low = std::clamp(axis.low, -maxAngle, maxAngle) * Mathf::Deg2Rad;
            const float high = std::clamp(axis.high, -maxAngle, maxAngle) * Mathf::Deg2Rad;
            constraint->setLimit(index, low, high);
        } else {
            constraint->setLimit(index, 1.0f, -1.0f);
        }
        if (axis.spring && !axis.locked) {
            constraint->enableSpring(index, true);
            constraint->setStiffness(index, axis.stiffness);
            constraint->setDamping(index, axis.damping);
            constraint->setEquilibriumPoint(index, axis.target * Mathf::Deg2Rad);
        }
    }
    // Bullet's flag disables collision between the linked bodies, hence the negation.
    _dynamics->addConstraint(constraint.get(), !joint.EnableCollision());
    j.constraint = std::move(constraint);
    j.inWorld = true;
    a->body->activate(true);
    if (b)
        b->body->activate(true);
}

void PhysicsWorld::ApplyDistanceSprings(float step) {
    (void)step;
    for (JointState* j : _joints) {
        if (!j->live || j->desc.kind != JointDesc::Kind::DistanceSpring || !j->a)
            continue;
        btRigidBody& a = *j->a->body;
        const btVector3 pa = a.getWorldTransform() * j->frameA.getOrigin();
        const btVector3 pb =
            j->b ? j->b->body->getWorldTransform() * j->frameB.getOrigin() : j->frameB.getOrigin();
        const btVector3 d = pb - pa;
        const float distance = d.length();
        if (distance < 1e-6f)
            continue;
        // The sign of the excess gives the direction. With maximum 2, distance 3, spring 10,
        // damper 0.2 and anchors separating at speed 1, the force is 10 + 0.2 = 10.2 and pulls
        // them together. With minimum 1 and distance 0.5, the excess is -0.5 and pushes them
        // apart.
        float excess = 0.0f;
        if (distance > j->desc.maxDistance) {
            excess = distance - j->desc.maxDistance;
        } else if (distance < j->desc.minDistance) {
            excess = distance - j->desc.minDistance;
        }
        // Leaves before the damper term, so a slack spring does not brake the bodies either.
        if (excess == 0.0f)
            continue;
        const btVector3 n = d / distance;
        // Bullet expects the point of a force relative to the centre of mass; an anchor away from
        // it therefore also turns the body.
        const btVector3 ra = pa - a.getCenterOfMassPosition();
        btVector3 va = a.getVelocityInLocalPoint(ra);
        btVector3 vb(0, 0, 0);
        btVector3 rb(0, 0, 0);
        if (j->b) {
            rb = pb - j->b->body->getCenterOfMassPosition();
            vb = j->b->body->getVelocityInLocalPoint(rb);
        }
        const float force = j->desc.spring * excess + j->desc.damper * (vb - va).dot(n);
        if (!a.isStaticOrKinematicObject()) {
            a.applyForce(n * force, ra);
            a.activate(true);
        }
        if (j->b && !j->b->body->isStaticOrKinematicObject()) {
            j->b->body->applyForce(-n * force, rb);
            j->b->body->activate(true);
        }
    }
}

}  // namespace engine::physics_detail
