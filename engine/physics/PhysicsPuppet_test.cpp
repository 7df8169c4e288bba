/*
 * Runs a small ragdoll against a movable pose and checks how closely the bodies follow in each
 * mode, and what teleporting and deactivating do to them. The fixture starts every body exactly on
 * its target, so a measured offset comes from the simulation or from what the test moved. Tests
 * move the targets or the bodies, advance the scene by fixed steps and then read the body poses.
 */
#include "engine/physics/PhysicsPuppet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/testing/PhysicsScene.h"

namespace engine {
namespace {

using testing::PhysicsScene;

// A three-body ragdoll (hips, spine, head) joined by joints with locked linear axes, and the animated
// pose it follows: three targets under "Animated".
class PuppetTest : public ::testing::Test {
protected:
    PuppetTest() {
        scene.StaticBox("Ground", {0, -0.5f, 0}, {40, 1, 40});
        animated = &scene.Object("Animated", {0, 0, 0});
        GameObject& root = scene.Object("Puppet", {0, 0, 0});
        const std::array<const char*, 3> names{"Hips", "Spine", "Head"};
        for (std::size_t i = 0; i < 3; ++i) {
            // Hips, spine and head stand at heights 1, 1.5 and 2.
            const Vector3 at{0, 1.0f + 0.5f * static_cast<float>(i), 0};
            GameObject& target =
                GameObject::Create(std::string(names[i]) + "Target", &animated->GetTransform());
            target.GetTransform().SetPosition(at);
            targets[i] = &target.GetTransform();
            GameObject& bone = GameObject::Create(names[i], &root.GetTransform());
            bone.GetTransform().SetPosition(at);
            // A layer of their own lets the raycasts in the deactivation test see the puppet's
            // bodies alone.
            bone.SetLayer(9);
            auto& capsule = bone.AddComponent<CapsuleCollider>();
            capsule.SetRadius(0.15f);
            capsule.SetHeight(0.5f);
            bodies[i] = &bone.AddComponent<Rigidbody>();
            if (i > 0) {
                auto& joint = bone.AddComponent<ConfigurableJoint>();
                // Halfway to the body below: for the spine at 1.5 the anchor lies at 1.25, a
                // quarter above the hips' centre.
                joint.SetAnchor({0, -0.25f, 0});
                joint.SetXMotion(ConfigurableJointMotion::Locked);
                joint.SetYMotion(ConfigurableJointMotion::Locked);
                joint.SetZMotion(ConfigurableJointMotion::Locked);
                joint.SetConnectedBody(bodies[i - 1]);
            }
        }
        puppet = &root.AddComponent<PhysicsPuppet>();
        // The order matters: the hips are added first and so become the root that Teleport works
        // from.
        for (std::size_t i = 0; i < 3; ++i)
            puppet->AddMuscle(*bodies[i], targets[i]);
    }

    // The largest distance between a body and its target, so one stray body is enough to fail a
    // limit.
    float MaxOffset() const {
        float worst = 0.0f;
        for (std::size_t i = 0; i < 3; ++i) {
            worst = std::max(worst, Vector3::Distance(bodies[i]->Position(), targets[i]->Position()));
        }
        return worst;
    }

    PhysicsScene scene;
    GameObject* animated = nullptr;
    std::array<Transform*, 3> targets{};
    std::array<Rigidbody*, 3> bodies{};
    PhysicsPuppet* puppet = nullptr;
};

TEST_F(PuppetTest, KinematicModeFollowsTheAnimatedPoseExactly) {
    puppet->SetMode(PuppetMode::Kinematic);
    for (Rigidbody* b : bodies)
        EXPECT_TRUE(b->IsKinematic());
    for (int i = 1; i <= 30; ++i) {
        animated->GetTransform().SetPosition({0.05f * static_cast<float>(i), 0, 0});
        // Turns the head's target by 2 degrees a step, 60 in the end, to have rotation followed
        // along with position.
        targets[2]->SetLocalRotation(Quaternion::Euler(0, 0, 2.0f * static_cast<float>(i)));
        scene.Steps(1);
        ASSERT_LT(MaxOffset(), 1e-4f) << "step " << i;
    }
    EXPECT_LT(Quaternion::Angle(bodies[2]->Rotation(), targets[2]->Rotation()), 0.01f);
    // Following the animation, the bodies move with its velocity.
    EXPECT_NEAR(bodies[0]->Velocity().x, 0.05f / 0.02f, 1e-3f);
}

TEST_F(PuppetTest, KinematicBodiesPushProps) {
    Rigidbody& prop = scene.Crate("Prop", {0.8f, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    puppet->SetMode(PuppetMode::Kinematic);
    scene.Steps(10);
    for (int i = 1; i <= 50; ++i) {
        // Lowering the pose by 0.8 brings the hips down to 0.2, level with the crate. They end at
        // x 1.5, well past the crate's starting place at 0.8, so it has to give way.
        animated->GetTransform().SetPosition({0.03f * static_cast<float>(i), -0.8f, 0});
        scene.Steps(1);
    }
    EXPECT_GT(prop.Position().x, 1.2f);
}

TEST_F(PuppetTest, ActiveModeWithoutPinsIsALimpRagdollHeldByItsJoints) {
    puppet->SetPinWeight(0.0f);
    puppet->SetMuscleWeight(0.0f);
    puppet->SetMode(PuppetMode::Active);
    scene.Steps(1);
    // The bodies are stacked exactly upright; the sideways push makes sure that they topple.
    bodies[2]->AddForce({1, 0, 0}, ForceMode::VelocityChange);
    scene.Steps(150);
    EXPECT_LT(bodies[2]->Position().y, 0.6f);  // the head came down
    for (std::size_t i = 1; i < 3; ++i) {      // the joint points stay together
        const auto* joint = bodies[i]->GetComponent<ConfigurableJoint>();
        const Vector3 own = bodies[i]->GetTransform().TransformPoint(joint->Anchor());
        const Vector3 connected = bodies[i - 1]->GetTransform().TransformPoint(joint->ConnectedAnchor());
        // Both anchors are compared in world space, where locked linear axes should keep them
        // together apart from a small solver error.
        EXPECT_LT(Vector3::Distance(own, connected), 0.03f);
    }
}

TEST_F(PuppetTest, ActiveModePullsTowardsThePoseAndSwitchesBackAtRunTime) {
    puppet->SetMode(PuppetMode::Active);
    for (Rigidbody* b : bodies)
        EXPECT_FALSE(b->IsKinematic());
    scene.Steps(100);
    // Gravity of 9.81 against a pin spring of 100 leaves the bodies hanging roughly 0.1 below
    // their targets, so the limit cannot be near zero here.
    EXPECT_LT(MaxOffset(), 0.15f);
    // A push moves it, the pins bring it back.
    bodies[2]->AddForce({5, 0, 0}, ForceMode::VelocityChange);
    scene.Steps(3);
    EXPECT_GT(MaxOffset(), 0.1f);
    scene.Steps(100);
    EXPECT_LT(MaxOffset(), 0.15f);
    puppet->SetMode(PuppetMode::Kinematic);
    scene.Steps(1);
    // Kinematic bodies are placed rather than pulled, so one step removes the sag that the springs
    // allowed.
    EXPECT_LT(MaxOffset(), 1e-4f);
    puppet->SetMode(PuppetMode::Active);
    scene.Steps(1);
    EXPECT_FALSE(bodies[0]->IsKinematic());
}

TEST_F(PuppetTest, TeleportMovesEveryBodyByTheRootsOffset) {
    puppet->SetMode(PuppetMode::Kinematic);
    scene.Steps(2);
    // Turned by hand with no step before the teleport, since a kinematic step would put the
    // target's rotation back.
    bodies[0]->SetRotation(Quaternion::Euler(0, 90, 0));
    const Vector3 spineOffset = bodies[1]->Position() - bodies[0]->Position();
    puppet->Teleport({5, 0, 3}, true);
    EXPECT_EQ(bodies[0]->Position(), Vector3(5, 0, 3));
    // Keeping the rotation means that the offsets are not turned either.
    EXPECT_EQ(bodies[1]->Position() - bodies[0]->Position(), spineOffset);
    EXPECT_EQ(bodies[0]->Rotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(bodies[1]->Velocity(), Vector3::zero);
    // The transform has to agree with the body right away, without waiting for a step.
    EXPECT_EQ(bodies[1]->GetTransform().Position(), bodies[1]->Position());

    // Now the root's 90 degree turn is undone, and the other bodies swing about it with their
    // offsets.
    puppet->Teleport({0, 0, 0}, false);
    EXPECT_EQ(bodies[0]->Rotation(), Quaternion::identity);
    EXPECT_EQ(bodies[0]->Position(), Vector3::zero);
}

TEST_F(PuppetTest, DeactivatingThePuppetTakesItsBodiesOut) {
    puppet->GetGameObject().SetActive(false);
    scene.Steps(1);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray({0, 5, 0}, Vector3::down), &hit, 10.0f, LayerMask::FromLayer(9)));
    puppet->GetGameObject().SetActive(true);
    scene.Steps(1);
    EXPECT_TRUE(Physics::Raycast(Ray({0, 5, 0}, Vector3::down), &hit, 10.0f, LayerMask::FromLayer(9)));
    // Looking down from height 5, the head is the topmost body and is hit first.
    EXPECT_EQ(hit.rigidbody, bodies[2]);
}

}  // namespace
}  // namespace engine
