#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PuppetMode.h"
#include "engine/physics/PuppetMuscle.h"

namespace engine {

class Rigidbody;

// A ragdoll: bodies joined by joints (both ordinary components of the template), each following an
// animated target transform. The first muscle's body is the root.
//
// In Kinematic mode every step moves each body onto its target's pose (MovePosition/MoveRotation),
// so the bodies carry the animation's velocity and push dynamic bodies. In Active mode the bodies are
// dynamic; every step each body's velocity is pulled towards its target: linearly with PinWeight()
// (spring PinSpring() in 1/s^2, damping PinDamper() in 1/s), in rotation with MuscleWeight() (spring
// MuscleSpring(), damping MuscleDamper()), both scaled by the muscle's own weight. Weights 0 give a
// limp ragdoll. The pull is integrated implicitly, so stiff springs stay stable.
//
// Switching to Active keeps the velocities the bodies had while following the animation. Deactivating
// the puppet's object takes its bodies out of the world with it.
class PhysicsPuppet : public Component {
public:
    ENGINE_COMPONENT(PhysicsPuppet)

    PhysicsPuppet();
    PhysicsPuppet(const PhysicsPuppet& other);
    ~PhysicsPuppet() override;

    PuppetMode Mode() const noexcept { return _mode; }
    void SetMode(PuppetMode mode);

    const std::vector<PuppetMuscle>& Muscles() const noexcept { return _muscles; }
    void AddMuscle(Rigidbody& body, Transform* target, float weight = 1.0f);
    void ClearMuscles();
    // The first muscle's body, or null.
    Rigidbody* RootBody() const;

    float PinWeight() const noexcept { return _pinWeight; }
    void SetPinWeight(float weight) { _pinWeight = weight; }
    float MuscleWeight() const noexcept { return _muscleWeight; }
    void SetMuscleWeight(float weight) { _muscleWeight = weight; }
    float PinSpring() const noexcept { return _pinSpring; }
    void SetPinSpring(float spring) { _pinSpring = spring; }
    float PinDamper() const noexcept { return _pinDamper; }
    void SetPinDamper(float damper) { _pinDamper = damper; }
    float MuscleSpring() const noexcept { return _muscleSpring; }
    void SetMuscleSpring(float spring) { _muscleSpring = spring; }
    float MuscleDamper() const noexcept { return _muscleDamper; }
    void SetMuscleDamper(float damper) { _muscleDamper = damper; }

    // Moves every body by the offset that puts the root body at `position`, and stops them. Without
    // keepRotation the bodies are also turned about the root so that the root's rotation is the
    // identity. Targets are not moved.
    void Teleport(const Vector3& position, bool keepRotation);

    ENGINE_FIELDS(PhysicsPuppet);
    void OnEnable() override;
    void OnDisable() override;

    // One step of the pull (run by the physics world before each step while enabled).
    void Step(float step);

private:
    void ApplyMode();

    PuppetMode _mode = PuppetMode::Active;
    std::vector<PuppetMuscle> _muscles;
    float _pinWeight = 1.0f;
    float _muscleWeight = 1.0f;
    float _pinSpring = 100.0f;
    float _pinDamper = 10.0f;
    float _muscleSpring = 100.0f;
    float _muscleDamper = 10.0f;
    std::vector<Vector3> _previousTargets;
    std::shared_ptr<void> _registration;
};

}  // namespace engine
