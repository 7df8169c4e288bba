#include "engine/physics/ConfigurableJoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/testing/PhysicsScene.h"

namespace engine {
namespace {

using testing::PhysicsScene;

// The pointer connector: a kinematic body with free linear axes and spring drives, moved every
// physics step towards the finger, dragging the held body by the point where it was picked.
class ConnectorTest : public ::testing::Test {
protected:
    ConnectorTest() {
        scene.StaticBox("Ground", {0, -0.5f, 0}, {40, 1, 40});
        prop = &scene.Crate("Prop", {2, 0.5f, 0});
        GameObject& go = scene.Object("Connector", {0, 3, 0});
        connector = &go.AddComponent<Rigidbody>();
        connector->SetIsKinematic(true);
        joint = &go.AddComponent<ConfigurableJoint>();
        JointDrive drive;
        drive.positionSpring = 400.0f;
        drive.positionDamper = 40.0f;
        joint->SetXDrive(drive);
        joint->SetYDrive(drive);
        joint->SetZDrive(drive);
        scene.Steps(10);
    }

    // One drag step as the game does it: cover 7 * step of the remaining way.
    void DragTowards(const Vector3& target, int steps) {
        for (int i = 0; i < steps; ++i) {
            const Vector3 q = connector->Position();
            connector->MovePosition(q + (target - q) * std::min(1.0f, 7.0f * 0.02f));
            scene.Steps(1);
        }
    }

    PhysicsScene scene;
    Rigidbody* prop = nullptr;
    Rigidbody* connector = nullptr;
    ConfigurableJoint* joint = nullptr;
};

TEST_F(ConnectorTest, DragsTheConnectedBodyByThePointWhereItWasPicked) {
    // Press on the prop's top face: the connector jumps there, then the body is connected.
    connector->GetTransform().SetPosition({2, 1, 0});
    joint->SetConnectedBody(prop);
    scene.Steps(1);
    EXPECT_EQ(joint->ConnectedAnchor(), Vector3(0, 0.5f, 0));  // the grip point, in the prop's space

    const Vector3 target{6, 3, 0};
    DragTowards(target, 150);
    EXPECT_NEAR(Vector3::Distance(connector->Position(), target), 0.0f, 1e-3f);
    const Vector3 grip = prop->GetTransform().TransformPoint(joint->ConnectedAnchor());
    EXPECT_LT(Vector3::Distance(grip, target), 0.1f);
}

TEST_F(ConnectorTest, ClearingTheConnectedBodyLetsItFall) {
    connector->GetTransform().SetPosition({2, 1, 0});
    joint->SetConnectedBody(prop);
    DragTowards({2, 4, 0}, 100);
    ASSERT_GT(prop->Position().y, 3.0f);
    joint->SetConnectedBody(nullptr);
    scene.Steps(25);
    EXPECT_LT(prop->Position().y, 2.5f);
    EXPECT_LT(prop->Velocity().y, -3.0f);
    // Connecting another body later works the same way.
    Rigidbody& other = scene.Ball("Other", {-3, 0.5f, 0});
    connector->GetTransform().SetPosition({-3, 0.5f, 0});
    joint->SetConnectedBody(&other);
    DragTowards({-3, 3, 0}, 100);
    EXPECT_NEAR(other.Position().y, 3.0f, 0.1f);
}

TEST_F(ConnectorTest, LockedAxesHoldTheBodyRigidly) {
    joint->SetXMotion(ConfigurableJointMotion::Locked);
    joint->SetYMotion(ConfigurableJointMotion::Locked);
    joint->SetZMotion(ConfigurableJointMotion::Locked);
    joint->SetAngularXMotion(ConfigurableJointMotion::Locked);
    joint->SetAngularYMotion(ConfigurableJointMotion::Locked);
    joint->SetAngularZMotion(ConfigurableJointMotion::Locked);
    connector->GetTransform().SetPosition({2, 1, 0});
    joint->SetConnectedBody(prop);
    DragTowards({2, 3, 0}, 100);
    EXPECT_NEAR(prop->Position().y, 2.5f, 0.02f);
    EXPECT_LT(Quaternion::Angle(prop->Rotation(), Quaternion::identity), 1.0f);
}

}  // namespace
}  // namespace engine
