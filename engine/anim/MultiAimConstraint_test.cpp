/*
 * Drives the constraint through whole Runtime frames, so registration, frame order and Apply are
 * tested together. The head sits under a parent turned by 30 degrees and the target lies along x,
 * at 90 degrees. The signed angles are measured in the world around the up axis.
 */
#include "engine/anim/MultiAimConstraint.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

class AimTest : public ::testing::Test {
protected:
    AimTest() {
        GameObject& body = GameObject::Create("Body");
        body.GetTransform().SetRotation(Quaternion::Euler(0, 30, 0));  // the parent is turned
        head = &GameObject::Create("Head", &body.GetTransform()).GetTransform();
        target = &GameObject::Create("Target").GetTransform();
        target->SetPosition({5, 0, 0});
        aim = &head->GetGameObject().AddComponent<MultiAimConstraint>();
        aim->SetSources({{Ref<Transform>(target), 1.0f}});
    }

    float AngleToTarget() const {
        return Vector3::Angle(head->Forward(), target->Position() - head->Position());
    }

    // Declared first, so it exists before the constructor body creates the objects; each test gets
    // a fresh one.
    Runtime runtime;
    Transform* head = nullptr;
    Transform* target = nullptr;
    MultiAimConstraint* aim = nullptr;
};

TEST_F(AimTest, FullWeightAimsAndPartialWeightBlendsFromTheAnimatedPose) {
    runtime.Frame(0.02f);
    EXPECT_LT(AngleToTarget(), 0.1f);
    EXPECT_NEAR(Vector3::Angle(head->Up(), Vector3::up), 0.0f, 0.1f);

    aim->SetWeight(0.5f);
    runtime.Frame(0.02f);
    // Half way from the rest pose (forward turned 30 degrees) to the target (90 degrees): 60.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, head->Forward(), Vector3::up), 60.0f, 0.5f);
    // If the aimed pose became the base, this frame would give 75, half way from 60 to 90.
    runtime.Frame(0.02f);  // does not creep on frame after frame
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, head->Forward(), Vector3::up), 60.0f, 0.5f);

    // An animated pose becomes the new base.
    head->SetLocalRotation(Quaternion::Euler(0, 10, 0));  // 40 in the world
    // Half way from 40 to 90 is 65.
    runtime.Frame(0.02f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, head->Forward(), Vector3::up), 65.0f, 0.5f);

    // Weight 0 writes the base back, here the animated pose.
    aim->SetWeight(0.0f);
    runtime.Frame(0.02f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, head->Forward(), Vector3::up), 40.0f, 0.5f);
}

TEST_F(AimTest, WeightedSourcesAndDisabling) {
    GameObject& other = GameObject::Create("Other");
    other.GetTransform().SetPosition({0, 0, 5});
    aim->SetSources({{Ref<Transform>(target), 1.0f}, {Ref<Transform>(&other.GetTransform()), 1.0f}});
    // Equal weights put the aim point at (2.5, 0, 2.5), which is 45 degrees.
    runtime.Frame(0.02f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, head->Forward(), Vector3::up), 45.0f, 0.5f);
    aim->SetEnabled(false);
    // Disabling restores the local base, so only the parent's 30 degrees remain.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, head->Forward(), Vector3::up), 30.0f, 0.5f);
    aim->SetWeight(7.0f);
    EXPECT_FLOAT_EQ(aim->Weight(), 1.0f);
}

}  // namespace
}  // namespace engine
