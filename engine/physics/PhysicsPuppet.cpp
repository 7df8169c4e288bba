/*
 * Drives the bodies of a ragdoll after target transforms, either by moving them outright or by
 * pulling on their velocities. While the component is enabled, a stepper registered with the
 * physics world calls Step before each world step and FollowMovedTargets after it. Step derives
 * target velocities from the positions stored on the step before; changes of mode or muscles and
 * teleports clear these, and the next Step then assumes targets at rest. With simulation switched
 * off both calls return at once, and LateUpdate copies the target poses onto the bodies'
 * transforms instead.
 */
#include "engine/physics/PhysicsPuppet.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

using physics_detail::PhysicsWorld;

namespace {

// Binds the registration to an object's lifetime: the constructor registers, the destructor
// unregisters. Sharing ownership of the world keeps it alive until the destructor has called it.
class PuppetStepper final : public physics_detail::IStepParticipant {
public:
    PuppetStepper(PhysicsPuppet& puppet, std::shared_ptr<PhysicsWorld> world)
        : _puppet(puppet), _world(std::move(world)) {
        _world->AddParticipant(this);
    }
    // The world is given this object's address, so a copy would unregister itself without ever
    // having been registered.
    PuppetStepper(const PuppetStepper&) = delete;
    PuppetStepper& operator=(const PuppetStepper&) = delete;
    ~PuppetStepper() override { _world->RemoveParticipant(this); }

    void BeforeStep(float step) override { _puppet.Step(step); }
    void AfterStep(float) override { _puppet.FollowMovedTargets(); }

private:
    PhysicsPuppet& _puppet;
    std::shared_ptr<PhysicsWorld> _world;
};

// Velocity after one backward-Euler step of x'' = k (target - x) - c (v - targetVelocity).
Vector3 Pull(const Vector3& v, const Vector3& error, const Vector3& targetVelocity, float k, float c,
             float dt) {
    // Solving for the new velocity puts the spring and damper terms in the divisor, which is at
    // least 1 for non-negative k and c. With k 100, c 10, dt 0.02, an error of 1 and everything at
    // rest this gives 2 / 1.24, about 1.61.
    return (v + error * (dt * k) + targetVelocity * (dt * c)) / (1.0f + dt * c + dt * dt * k);
}

}  // namespace

PhysicsPuppet::PhysicsPuppet() = default;

// Copies the settings only. The registration must not be shared: its stepper refers to the
// original puppet, and the copy gets its own in OnEnable.
PhysicsPuppet::PhysicsPuppet(const PhysicsPuppet& other)
    : Component(other),
      _mode(other._mode),
      _muscles(other._muscles),
      _pinWeight(other._pinWeight),
      _muscleWeight(other._muscleWeight),
      _pinSpring(other._pinSpring),
      _pinDamper(other._pinDamper),
      _muscleSpring(other._muscleSpring),
      _muscleDamper(other._muscleDamper) {}

PhysicsPuppet::~PhysicsPuppet() = default;

void PhysicsPuppet::SetMode(PuppetMode mode) {
    if (_mode == mode)
        return;
    // While the puppet is inactive the mode is only stored; OnEnable applies it to the bodies.
    _mode = mode;
    if (IsActiveAndEnabled())
        ApplyMode();
}

void PhysicsPuppet::AddMuscle(Rigidbody& body, Transform* target, float weight) {
    _muscles.push_back({Ref<Rigidbody>(body), Ref<Transform>(target), weight});
    // Stored positions are matched to muscles by index, so a changed list makes them meaningless.
    // The size check in Step would miss a list that was cleared and refilled to the same length.
    _previousTargets.clear();
    if (IsActiveAndEnabled())
        ApplyMode();
}

void PhysicsPuppet::ClearMuscles() {
    _muscles.clear();
    _previousTargets.clear();
}

Rigidbody* PhysicsPuppet::RootBody() const {
    return _muscles.empty() ? nullptr : _muscles.front().body.Get();
}

void PhysicsPuppet::ApplyMode() {
    for (const PuppetMuscle& m : _muscles) {
        if (Rigidbody* body = m.body.Get())
            body->SetIsKinematic(_mode == PuppetMode::Kinematic);
    }
    _previousTargets.clear();
}

void PhysicsPuppet::SetSimulated(bool simulated) {
    // A repeated switch-off would find everything disabled already and empty the list that
    // switching on relies on.
    if (_simulated == simulated)
        return;
    _simulated = simulated;
    if (!simulated) {
        // Joints first, then colliders, then bodies; back on in the opposite order.
        std::vector<Ref<Component>> joints;
        std::vector<Ref<Component>> colliders;
        std::vector<Ref<Component>> bodies;
        for (const PuppetMuscle& m : _muscles) {
            Rigidbody* body = m.body.Get();
            if (!body)
                continue;
            GameObject& object = body->GetGameObject();
            for (Joint* joint : object.GetComponents<Joint>())
                joints.emplace_back(joint);
            for (Collider* collider : object.GetComponents<Collider>())
                colliders.emplace_back(collider);
            bodies.emplace_back(body);
        }
        _switchedOff.clear();
        for (auto* group : {&joints, &colliders, &bodies}) {
            for (const Ref<Component>& ref : *group) {
                // Only components that were enabled are recorded, so one that was disabled
                // beforehand stays disabled when simulation returns.
                if (Component* c = ref.Get(); c && c->Enabled()) {
                    c->SetEnabled(false);
                    _switchedOff.push_back(ref);
                }
            }
        }
        // Puts the bodies on their targets at once; it depends on _simulated being false already.
        LateUpdate();
        return;
    }
    for (auto it = _switchedOff.rbegin(); it != _switchedOff.rend(); ++it) {
        if (Component* c = it->Get())
            c->SetEnabled(true);
    }
    _switchedOff.clear();
    // Drops the target positions from before the pause, which would otherwise turn the whole
    // distance moved since into one step's velocity.
    if (IsActiveAndEnabled())
        ApplyMode();
}

void PhysicsPuppet::LateUpdate() {
    if (_simulated)
        return;
    for (const PuppetMuscle& m : _muscles) {
        Rigidbody* body = m.body.Get();
        Transform* target = m.target.Get();
        if (body && target) {
            body->GetTransform().SetPosition(target->Position());
            body->GetTransform().SetRotation(target->Rotation());
        }
    }
}

void PhysicsPuppet::Step(float step) {
    // Written as a negation so that NaN is refused along with zero and negative steps, before
    // anything is divided by the step.
    if (!(step > 0.0f) || !_simulated)
        return;
    const bool fresh = _previousTargets.size() != _muscles.size();
    if (fresh)
        _previousTargets.assign(_muscles.size(), Vector3::zero);
    for (std::size_t i = 0; i < _muscles.size(); ++i) {
        const PuppetMuscle& m = _muscles[i];
        Rigidbody* body = m.body.Get();
        Transform* target = m.target.Get();
        if (!body || !target)
            continue;
        const Vector3 targetPosition = target->Position();
        // A target that moved 0.05 in a step of 0.02 has a velocity of 2.5. Without a stored
        // position there is no difference to take, hence zero.
        const Vector3 targetVelocity = fresh ? Vector3::zero : (targetPosition - _previousTargets[i]) / step;
        _previousTargets[i] = targetPosition;
        if (_mode == PuppetMode::Kinematic) {
            body->MovePosition(targetPosition);
            body->MoveRotation(target->Rotation());
            continue;
        }
        const float pin = _pinWeight * m.weight;
        if (pin > 0.0f) {
            body->SetVelocity(Pull(body->Velocity(), targetPosition - body->Position(), targetVelocity,
                                   _pinSpring * pin, _pinDamper * pin, step));
        }
        const float muscle = _muscleWeight * m.weight;
        if (muscle > 0.0f) {
            // The world-space rotation that takes the body's orientation to the target's.
            Quaternion error = target->Rotation() * Quaternion::Inverse(body->Rotation());
            // A quaternion and its negative are the same rotation; a non-negative w picks the
            // shorter way. An error of 350 degrees becomes 10 degrees about the opposite axis.
            if (error.w < 0.0f)
                error = {-error.x, -error.y, -error.z, -error.w};
            float angle = 0.0f;
            Vector3 axis;
            error.ToAngleAxis(angle, axis);
            if (angle > 180.0f)
                angle -= 360.0f;
            const Vector3 turn = axis * (angle * Mathf::Deg2Rad);
            // The target's angular velocity is taken as zero, so the damper brakes all spin,
            // including spin that follows the target.
            body->SetAngularVelocity(Pull(body->AngularVelocity(), turn, Vector3::zero,
                                          _muscleSpring * muscle, _muscleDamper * muscle, step));
        }
    }
}

// Reads the targets again after the step, so that a kinematic body ends on its target even if the
// target moved during the step.
void PhysicsPuppet::FollowMovedTargets() {
    if (!_simulated || _mode != PuppetMode::Kinematic)
        return;
    for (const PuppetMuscle& m : _muscles) {
        Rigidbody* body = m.body.Get();
        Transform* target = m.target.Get();
        if (!body || !target)
            continue;
        body->SetRotation(target->Rotation());
        body->SetPosition(target->Position());
    }
}

void PhysicsPuppet::Teleport(const Vector3& position, bool keepRotation) {
    Rigidbody* root = RootBody();
    if (!root)
        return;
    const Vector3 rootPosition = root->Position();
    // Applied to the root's own rotation this yields the identity; applied to the offsets it
    // swings the other bodies around the root.
    const Quaternion turn = keepRotation ? Quaternion::identity : Quaternion::Inverse(root->Rotation());
    struct Placed {
        Rigidbody* body;
        Vector3 position;
        Quaternion rotation;
    };
    // Every new pose is computed before the first is written, so that moving one body cannot alter
    // what is read for another.
    std::vector<Placed> placed;
    for (const PuppetMuscle& m : _muscles) {
        Rigidbody* body = m.body.Get();
        if (!body)
            continue;
        placed.push_back(
            {body, position + turn * (body->Position() - rootPosition), turn * body->Rotation()});
    }
    for (const Placed& p : placed) {
        p.body->SetRotation(p.rotation);
        p.body->SetPosition(p.position);
        p.body->SetVelocity(Vector3::zero);
        p.body->SetAngularVelocity(Vector3::zero);
    }
    _previousTargets.clear();
}

// Lists the same members as the copy constructor; a new setting belongs in both.
void PhysicsPuppet::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_mode));
    visitor(ENGINE_FIELD(_muscles));
    visitor(ENGINE_FIELD(_pinWeight));
    visitor(ENGINE_FIELD(_muscleWeight));
    visitor(ENGINE_FIELD(_pinSpring));
    visitor(ENGINE_FIELD(_pinDamper));
    visitor(ENGINE_FIELD(_muscleSpring));
    visitor(ENGINE_FIELD(_muscleDamper));
}

void PhysicsPuppet::OnEnable() {
    // Without a current world the puppet is not stepped, though its mode is still applied.
    if (auto world = PhysicsWorld::Current())
        _registration = std::make_shared<PuppetStepper>(*this, world);
    ApplyMode();
}

void PhysicsPuppet::OnDisable() {
    // Destroying the stepper unregisters it. The bodies keep the kinematic flag they had.
    _registration.reset();
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::PhysicsPuppet);
