/*
 * Runs one physics step and carries its results to the transforms. Step pulls in pending
 * structure, transform and joint changes, lets Bullet integrate, then writes poses back, moves the
 * triggers along and scans contacts. BeforeIntegrate and AfterIntegrate share the _adjusted list:
 * the first swaps a velocity for the position update, the second restores it. Interpolated bodies
 * show poses between or beyond steps, and lastSynced is what separates such a pose from a move by
 * game code.
 */
#include "engine/physics/detail/PhysicsWorldInternal.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics_detail {

// The step: simulating, velocities around the integration, writing poses back and interpolating.

void PhysicsWorld::Step(float step) {
    // Written as a negation so that NaN is turned away too.
    if (!(step > 0.0f))
        return;
    _lastStep = step;
    ++_stepIndex;
    _events->items.clear();
    // Walked by index because a callback may add a participant and reallocate the vector; removal
    // only nulls a slot, so nothing shifts meanwhile.
    for (std::size_t i = 0; i < _participants.size(); ++i) {
        if (IStepParticipant* p = _participants[i])
            p->BeforeStep(step);
    }
    std::erase(_participants, nullptr);
    // Structure comes first: SyncTransformsIn passes over bodies that are not in the world yet.
    SyncStructure();
    SyncTransformsIn();
    SyncJoints();
    for (BodyState* b : _bodies) {
        // The damping factor depends on the step length, so it is worked out again only when that
        // length changes.
        if (b->inWorld && b->dampingStep != step) {
            b->dampingStep = step;
            b->body->setDamping(DampingFor(b->owner->_drag, step), DampingFor(b->owner->_angularDrag, step));
        }
        b->preStepVelocity = FromBt(b->body->getLinearVelocity());
    }
    ApplyDistanceSprings(step);
    // With zero substeps Bullet takes the given time as one single step instead of splitting it
    // with its own accumulator.
    _dynamics->stepSimulation(step, 0, step);
    for (std::size_t i = 0; i < _participants.size(); ++i) {
        if (IStepParticipant* p = _participants[i])
            p->AfterSolve(step);
    }
    WriteBack();
    FollowBodies();
    _aabbsStale = true;  // bodies moved; queries refresh their boxes first
    for (std::size_t i = 0; i < _participants.size(); ++i) {
        if (IStepParticipant* p = _participants[i])
            p->AfterStep(step);
    }
    ScanContacts();
}

void PhysicsWorld::BeforeIntegrate(float step) {
    const int manifolds = _dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        // A manifold can exist for a pair whose boxes overlap but which has no contact point.
        if (m->getNumContacts() == 0)
            continue;
        if (!m->getBody0()->hasContactResponse() || !m->getBody1()->hasContactResponse())
            continue;
        for (const btCollisionObject* o : {m->getBody0(), m->getBody1()}) {
            const Proxy* p = ProxyOf(o);
            if (p && p->kind == Proxy::Kind::Body)
                p->body->touchStep = _stepIndex;
        }
    }
    _adjusted.clear();
    auto& bodies = _dynamics->NonStaticBodies();
    for (int i = 0; i < bodies.size(); ++i) {
        btRigidBody* body = bodies[i];
        if (body->isStaticOrKinematicObject() || !body->isActive())
            continue;
        const Proxy* p = ProxyOf(body);
        if (!p || p->kind != Proxy::Kind::Body)
            continue;
        BodyState& b = *p->body;
        const Rigidbody& rb = *b.owner;
        btVector3 v = body->getLinearVelocity();
        const float maxLinear = rb._maxLinearVelocity;
        // Comparing squares saves the root for bodies under the limit. At a limit of 10, a speed
        // of 20 is scaled by 0.5.
        if (v.length2() > maxLinear * maxLinear) {
            v *= maxLinear / v.length();
            body->setLinearVelocity(v);
        }
        const btVector3 w = body->getAngularVelocity();
        const float maxAngular = rb._maxAngularVelocity;
        if (w.length2() > maxAngular * maxAngular)
            body->setAngularVelocity(w * (maxAngular / w.length()));
        // Free flight: integrate the step's constant acceleration exactly (x += v dt - a dt^2 / 2 with the
        // velocity at the end of the step), instead of the plain semi-implicit step.
        if (b.touchStep == _stepIndex || b.constraintCount > 0)
            continue;
        const btVector3 a = body->getTotalForce() * body->getInvMass() * body->getLinearFactor();
        if (a.length2() == 0.0f)
            continue;
        _adjusted.push_back({body, v});
        // From rest with a = -10 and step = 0.02, v ends at -0.2; moving with -0.2 + 0.1 = -0.1
        // gives -0.002, which is a dt^2 / 2.
        body->setLinearVelocity(v - a * (0.5f * step));
    }
}

void PhysicsWorld::AfterIntegrate() {
    for (const Adjusted& a : _adjusted)
        a.body->setLinearVelocity(a.velocity);
    _adjusted.clear();
}

void PhysicsWorld::WriteBack() {
    for (BodyState* b : _bodies) {
        if (!b->inWorld)
            continue;
        b->movedKinematic = false;
        const bool interpolated = b->owner->_interpolation != RigidbodyInterpolation::None;
        const btTransform& world = b->body->getWorldTransform();
        // Same bits as at the last check give the same result, so a resting body costs no
        // conversion. Interpolated bodies may not skip, as their previous pose has to catch up
        // with the current one.
        if (!interpolated && b->writeChecked && SameBits(world, b->checkedWorld) &&
            SameBits(b->lastSynced, b->checkedSynced)) {
            continue;
        }
        const Pose pose = b->ObjectPose();
        if (!(pose == b->lastSynced)) {
            Transform& t = b->owner->GetTransform();
            t.SetPosition(pose.position);
            t.SetRotation(pose.rotation);
            b->lastSynced = pose;
            Moved(*b);  // compared again in the next sync, however the transform rounded it
        }
        b->writeChecked = true;
        b->checkedWorld = world;
        b->checkedSynced = b->lastSynced;
        if (interpolated) {
            // Without an earlier pose both ends are equal, so nothing is blended from a place the
            // body was teleported away from.
            b->previousStepPose = b->hasStepPose ? b->stepPose : pose;
            b->stepPose = pose;
            b->hasStepPose = true;
        }
    }
}

void PhysicsWorld::FrameStarted() {
    _frameTime = Time::TimeSinceStart();
    _frameTimeKnown = true;
    const double dt = Time::FixedDeltaTime();
    const double remaining = _frameTime - Time::FixedTime();
    // If a whole step still fits into the frame, AfterFixedStep does this once the steps have
    // caught up. With dt = 0.02 and 0.005 remaining, alpha is 0.25.
    if (remaining + 1e-9 < dt)
        ApplyInterpolation(static_cast<float>(std::max(0.0, remaining) / dt));
}

void PhysicsWorld::AfterFixedStep() {
    if (!_frameTimeKnown)
        return;
    const double dt = Time::FixedDeltaTime();
    const double remaining = _frameTime - Time::FixedTime();
    if (remaining + 1e-9 < dt)
        ApplyInterpolation(static_cast<float>(std::max(0.0, remaining) / dt));
}

void PhysicsWorld::ApplyInterpolation(float alpha) {
    for (BodyState* b : _bodies) {
        const RigidbodyInterpolation mode = b->owner->_interpolation;
        if (mode == RigidbodyInterpolation::None || !b->inWorld || !b->hasStepPose)
            continue;
        // Moved by game code since the step: leave it where it was put.
        if (!(TransformPose(b->owner->GetTransform()) == b->lastSynced))
            continue;
        Pose pose;
        if (mode == RigidbodyInterpolation::Interpolate) {
            pose.position = Vector3::LerpUnclamped(b->previousStepPose.position, b->stepPose.position, alpha);
            pose.rotation = Quaternion::Slerp(b->previousStepPose.rotation, b->stepPose.rotation, alpha);
        } else {
            const float ahead = alpha * _lastStep;
            pose.position = b->stepPose.position + FromBt(b->body->getLinearVelocity()) * ahead;
            const btVector3 w = b->body->getAngularVelocity();
            const float angle = w.length() * ahead;
            pose.rotation =
                angle > 0.0f ? Quaternion::AngleAxis(angle * Mathf::Rad2Deg, FromBt(w)) * b->stepPose.rotation
                             : b->stepPose.rotation;
        }
        Transform& t = b->owner->GetTransform();
        t.SetPosition(pose.position);
        t.SetRotation(pose.rotation);
        // Read back as the transform stored it: a rounding difference would look like a move by
        // game code, and the next sync would teleport the body.
        b->lastSynced = TransformPose(t);
    }
}

}  // namespace engine::physics_detail
