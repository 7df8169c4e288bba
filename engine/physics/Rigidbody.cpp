/*
 * Ties a component's settings and motion to the Bullet body in the BodyState behind _state. While
 * _state is null, poses come from the transform and velocities from the component's own fields;
 * once it is set, the Bullet body holds them. Setters such as SetDrag store the value before
 * calling BodySettingsChanged, so whatever the world reads then is already new. Forces go through
 * Live and act only on a registered, non-kinematic body. OnEnable registers with the current
 * world, OnDisable unregisters, and the destructor makes the world forget the state.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

using physics_detail::BodyState;
using physics_detail::FromBt;
using physics_detail::PhysicsWorld;
using physics_detail::Pose;
using physics_detail::ToBt;

namespace {

constexpr float MIN_MASS = 1e-7f;

// The body when it takes part in the simulation (forces only act then).
btRigidBody* Live(BodyState* state) {
    return state && state->registered ? state->body.get() : nullptr;
}

}  // namespace

// Copies settings only. _state stays null and the stored velocities keep their defaults, so two
// components never share one Bullet body and the copy has to be registered by its own OnEnable.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      _mass(other._mass),
      _drag(other._drag),
      _angularDrag(other._angularDrag),
      _useGravity(other._useGravity),
      _isKinematic(other._isKinematic),
      _interpolation(other._interpolation),
      _constraints(other._constraints),
      _maxLinearVelocity(other._maxLinearVelocity),
      _maxAngularVelocity(other._maxAngularVelocity),
      _automaticCenterOfMass(other._automaticCenterOfMass),
      _centerOfMass(other._centerOfMass) {}

// The world must drop the state before this component is gone.
Rigidbody::~Rigidbody() {
    if (_state)
        _state->world->Forget(*_state);
}

void Rigidbody::SetMass(float mass) {
    // NaN needs its own test because NaN < MIN_MASS is false and would let it through. The floor
    // also keeps the divisions by _mass in AddForce away from zero.
    _mass = std::isnan(mass) || mass < MIN_MASS ? MIN_MASS : mass;
    // A kinematic or dirty body only has the number stored here; its Bullet mass is left alone.
    if (btRigidBody* body = Live(_state); body && !_state->kinematic && !_state->dirty) {
        btVector3 inertia(1, 1, 1);
        // The empty shape gets the inertia of a solid cube with side 1, which is mass / 6 about
        // each axis: mass 3 gives 0.5. The body can therefore still be turned by torques without
        // colliders.
        if (body->getCollisionShape() == &_state->empty) {
            inertia *= _mass / 6.0f;
        } else {
            body->getCollisionShape()->calculateLocalInertia(_mass, inertia);
        }
        body->setMassProps(_mass, inertia);
        // Bullet caches the inverse inertia in world axes, so it is recomputed to match the new
        // local values at once.
        body->updateInertiaTensor();
    }
}

void Rigidbody::SetDrag(float drag) {
    // The argument order matters: with 0 first, a NaN drag compares false and the result is 0.
    _drag = std::max(0.0f, drag);
    if (_state)
        _state->world->BodySettingsChanged(*_state);
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = std::max(0.0f, drag);
    if (_state)
        _state->world->BodySettingsChanged(*_state);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    // An unchanged value returns early and spares the world a settings update.
    if (_useGravity == useGravity)
        return;
    _useGravity = useGravity;
    if (_state)
        _state->world->BodySettingsChanged(*_state);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (_isKinematic == kinematic)
        return;
    _isKinematic = kinematic;
    if (_state)
        _state->world->BodySettingsChanged(*_state);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    if (_constraints == constraints)
        return;
    _constraints = constraints;
    if (_state)
        _state->world->BodySettingsChanged(*_state);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    // Touches the three rotation bits and leaves position bits alone: clearing FreezePositionY |
    // FreezeRotation (116) leaves FreezePositionY (4).
    SetConstraints(freeze ? (_constraints | RigidbodyConstraints::FreezeRotation)
                          : (_constraints & ~RigidbodyConstraints::FreezeRotation));
}

void Rigidbody::SetMaxLinearVelocity(float speed) {
    _maxLinearVelocity = std::isnan(speed) ? 0.0f : std::max(0.0f, speed);
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    _maxAngularVelocity = std::isnan(radiansPerSecond) ? 0.0f : std::max(0.0f, radiansPerSecond);
}

void Rigidbody::SetVelocityLimit(float linear, float angular) {
    SetMaxLinearVelocity(linear);
    SetMaxAngularVelocity(angular);
}

Vector3 Rigidbody::CenterOfMass() const {
    // A dirty state's com may be outdated, so the component's own setting answers instead; in
    // automatic mode that means zero until the centre has been worked out.
    if (_state && !_state->dirty)
        return _state->com;
    return _automaticCenterOfMass ? Vector3::zero : _centerOfMass;
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    _automaticCenterOfMass = false;
    _centerOfMass = local;
    if (_state)
        _state->world->BodySettingsChanged(*_state);
}

void Rigidbody::ResetCenterOfMass() {
    _automaticCenterOfMass = true;
    if (_state)
        _state->world->BodySettingsChanged(*_state);
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    if (_state)
        return FromBt(_state->body->getCenterOfMassPosition());
    return GetTransform().Position() + GetTransform().Rotation() * CenterOfMass();
}

namespace {

// The body's pose; a transform that game code moved since the last step wins (it is where the body
// goes at the next step).
Pose CurrentPose(const BodyState* state, const Transform& transform) {
    const Pose shown{transform.Position(), transform.Rotation()};
    // If the transform still equals what was last written to it, the simulation's pose is the
    // answer. The two can differ without any game code involved, since an interpolated transform
    // trails the body. Any other transform value counts as a move by game code.
    if (!state || !(shown == state->lastSynced))
        return shown;
    return state->ObjectPose();
}

}  // namespace

Vector3 Rigidbody::Position() const {
    return CurrentPose(_state, GetTransform()).position;
}

Quaternion Rigidbody::Rotation() const {
    return CurrentPose(_state, GetTransform()).rotation;
}

void Rigidbody::SetPosition(const Vector3& position) {
    Transform& t = GetTransform();
    if (_state) {
        // Starts from the current pose so that a rotation game code has just given the transform
        // survives the position change.
        Pose pose = CurrentPose(_state, t);
        pose.position = position;
        _state->SetObjectPose(pose, true);
        _state->hasStepPose = false;
        if (_state->inWorld) {
            // Bullet finds bodies by their broadphase box; without this refresh a query before the
            // next step would look for the body at its old place.
            _state->world->Dynamics().updateSingleAabb(_state->body.get());
            _state->body->activate(true);
        }
    }
    t.SetPosition(position);
    // Records the transform after writing it, otherwise CurrentPose would take this write for a
    // move by game code. It is read back rather than copied from the argument so that the
    // comparison uses the values the transform really returns.
    if (_state)
        _state->lastSynced = {t.Position(), t.Rotation()};
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
    Transform& t = GetTransform();
    // Normalised once, so body and transform receive the same unit quaternion.
    const Quaternion q = rotation.Normalized();
    if (_state) {
        Pose pose = CurrentPose(_state, t);
        pose.rotation = q;
        _state->SetObjectPose(pose, true);
        _state->hasStepPose = false;
        if (_state->inWorld) {
            _state->world->Dynamics().updateSingleAabb(_state->body.get());
            _state->body->activate(true);
        }
    }
    t.SetRotation(q);
    if (_state)
        _state->lastSynced = {t.Position(), t.Rotation()};
}

void Rigidbody::MovePosition(const Vector3& position) {
    // A registered body only notes the target here and is listed with the world; Position() is
    // unchanged until a step acts on it, and a second call before then replaces the target.
    // Otherwise the transform moves immediately.
    if (_state && _state->registered) {
        _state->movePosition = position;
        _state->world->List(*_state);
    } else {
        GetTransform().SetPosition(position);
    }
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (_state && _state->registered) {
        _state->moveRotation = rotation.Normalized();
        _state->world->List(*_state);
    } else {
        GetTransform().SetRotation(rotation.Normalized());
    }
}

Vector3 Rigidbody::Velocity() const {
    return _state ? FromBt(_state->body->getLinearVelocity()) : _velocity;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (_state) {
        _state->body->setLinearVelocity(ToBt(velocity));
        // A sleeping body would not be moved by the step, so the new velocity has to wake it.
        _state->body->activate(true);
    } else {
        _velocity = velocity;
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    return _state ? FromBt(_state->body->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    Vector3 v = velocity;
    // Limits the length and keeps the axis: 30 rad/s about y with a limit of 7 becomes 7 about y.
    // An infinite limit squares to infinity and lets finite values pass.
    if (v.SqrMagnitude() > _maxAngularVelocity * _maxAngularVelocity)
        v = v.Normalized() * _maxAngularVelocity;
    if (_state) {
        _state->body->setAngularVelocity(ToBt(v));
        _state->body->activate(true);
    } else {
        _angularVelocity = v;
    }
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (!_state)
        return _velocity;
    const btRigidBody& body = *_state->body;
    // Bullet wants the offset from the centre of mass in world axes and returns linear velocity
    // plus spin cross offset. A spin of 2 about y adds (0, 0, -2) at an offset of (1, 0, 0).
    return FromBt(body.getVelocityInLocalPoint(ToBt(worldPoint) - body.getCenterOfMassPosition()));
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    btRigidBody* body = Live(_state);
    if (!body || _isKinematic)
        return;
    const btVector3 f = ToBt(force);
    // Force and Acceleration add to Bullet's force total, which becomes velocity in a step; the
    // other two change velocity now. For a push of 10 on mass 2, Acceleration applies a force of
    // 20, Impulse adds 5 to the velocity and VelocityChange adds 10.
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            body->applyCentralForce(f * _mass);
            break;
        case ForceMode::Impulse:
            // setLinearVelocity does not apply the linear factor as applyCentralForce does, so it
            // is multiplied in here; without it a push could move a body along a frozen axis.
            body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor() / _mass);
            break;
        case ForceMode::VelocityChange:
            body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor());
            break;
    }
    body->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    btRigidBody* body = Live(_state);
    if (!body || _isKinematic)
        return;
    const btVector3 f = ToBt(force);
    // Bullet takes the lever arm from the centre of mass, not a world point. The torque is r cross
    // f: an arm of 0.4 along x and a force of -10 along y give -4 about z.
    const btVector3 r = ToBt(position) - body->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            body->applyForce(f, r);
            break;
        case ForceMode::Acceleration:
            body->applyForce(f * _mass, r);
            break;
        case ForceMode::Impulse:
            body->applyImpulse(f, r);
            break;
        case ForceMode::VelocityChange:
            // Multiplying by mass cancels it for the linear part only; the turn still depends on
            // the body's inertia.
            body->applyImpulse(f * _mass, r);
            break;
    }
    body->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    btRigidBody* body = Live(_state);
    if (!body || _isKinematic)
        return;
    const btVector3 t = ToBt(torque);
    // World inertia times t: the torque that gives angular acceleration t.
    auto inertiaTimes = [body](const btVector3& v) {
        const btMatrix3x3& r = body->getWorldTransform().getBasis();
        // Local inertia is a diagonal along the body's own axes, so the vector is turned into
        // those axes, scaled and turned back. The transpose serves as the inverse because the
        // basis is a pure rotation.
        const btVector3 local = r.transpose() * v;
        const btVector3 inertia = body->getLocalInertia();
        return r * btVector3(local.x() * inertia.x(), local.y() * inertia.y(), local.z() * inertia.z());
    };
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            body->applyTorque(inertiaTimes(t));
            break;
        case ForceMode::Impulse:
            body->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            // Skips the inertia, but must apply the angular factor by hand, as setAngularVelocity
            // does not. The speed limit is not checked here.
            body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
            break;
    }
    body->activate(true);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    btRigidBody* body = Live(_state);
    if (!body || _isKinematic)
        return;
    const Vector3 com = FromBt(body->getCenterOfMassPosition());
    // Distance from the centre to the nearest point of the colliders' bounds.
    float distance = Vector3::Distance(explosionPosition, com);
    bool first = true;
    Bounds bounds;
    for (const auto* c : _state->solids) {
        const Bounds b = c->owner->GetBounds();
        // The first box replaces the default Bounds; encapsulating into the default would pull its
        // own location into the union.
        if (first) {
            bounds = b;
            first = false;
        } else {
            bounds.Encapsulate(b);
        }
    }
    if (!first)
        distance = std::sqrt(bounds.SqrDistance(explosionPosition));
    float magnitude = explosionForce;
    if (explosionRadius > 0.0f) {
        // Beyond the radius the factor below would turn negative and pull the body inwards. Within
        // it, distance 1.5 of radius 3 halves a force of 10 to 5, and a centre inside the bounds
        // has distance 0 and gives full strength.
        if (distance >= explosionRadius)
            return;
        magnitude *= 1.0f - distance / explosionRadius;
    }
    // Lowering the centre tilts the direction only, since the distance is already measured from
    // the real position. For a body at (2, 0, 0), a centre at the origin and a modifier of 1, the
    // direction is (2, 1, 0) normalised.
    const Vector3 centre = explosionPosition - Vector3::up * upwardsModifier;
    Vector3 direction = (com - centre).Normalized();
    if (direction == Vector3::zero)
        direction = Vector3::up;
    AddForce(direction * magnitude, mode);
}

bool Rigidbody::IsSleeping() const {
    return _state && _state->inWorld && !_state->kinematic &&
           _state->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (!_state || !_state->inWorld || _state->kinematic)
        return;
    // Velocities are cleared first so that a later wake-up does not resume the old motion.
    _state->body->setLinearVelocity(btVector3(0, 0, 0));
    _state->body->setAngularVelocity(btVector3(0, 0, 0));
    _state->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (_state && _state->inWorld)
        _state->body->activate(true);
}

void Rigidbody::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_mass));
    visitor(ENGINE_FIELD(_drag));
    visitor(ENGINE_FIELD(_angularDrag));
    visitor(ENGINE_FIELD(_useGravity));
    visitor(ENGINE_FIELD(_isKinematic));
    visitor(ENGINE_FIELD(_interpolation));
    visitor(ENGINE_FIELD(_constraints));
    visitor(ENGINE_FIELD(_maxAngularVelocity));
}

void Rigidbody::OnEnable() {
    if (auto world = PhysicsWorld::Current())
        world->Register(*this);
}

void Rigidbody::OnDisable() {
    // Goes through the state's own world, not Current(), so the body leaves the world that holds
    // it.
    if (_state)
        _state->world->Unregister(*this);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Rigidbody);
