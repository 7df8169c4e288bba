/*
 * Checks joints by running a real physics scene and comparing where bodies end up. Each test
 * builds its own PhysicsScene, adds a joint at run time, advances by whole steps and then allows a
 * small tolerance for the solver. Expected positions follow from the starting layout, so changing
 * a start position or a step count means working them out again.
 */
#include "engine/physics/Joint.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/LogCapture.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/SpringJoint.h"
#include "engine/physics/testing/PhysicsScene.h"

namespace engine {
namespace {

using testing::PhysicsScene;

TEST(FixedJointTest, AddedAtRunTimeHoldsTheBodyAndRemovedLetsItGo) {
    PhysicsScene scene;
    Rigidbody& carrier = scene.Crate("Carrier", {0, 5, 0});
    carrier.SetIsKinematic(true);
    Rigidbody& load = scene.Crate("Load", {1, 5, 0});
    scene.Steps(1);
    FixedJoint& joint = load.GetGameObject().AddComponent<FixedJoint>();
    joint.SetConnectedBody(&carrier);
    EXPECT_NE(load.GetComponent<FixedJoint>(), nullptr);
    for (int i = 1; i <= 50; ++i) {
        carrier.MovePosition({0.02f * static_cast<float>(i), 5, 0});
        scene.Steps(1);
    }
    // The carrier ends at 50 * 0.02 = 1, and the load started one unit further along x, so it
    // should be at 2.
    EXPECT_NEAR(load.Position().x, 2.0f, 0.02f);
    EXPECT_NEAR(load.Position().y, 5.0f, 0.02f);
    Object::Destroy(joint);
    scene.Steps(25);
    EXPECT_EQ(load.GetComponent<FixedJoint>(), nullptr);
    EXPECT_LT(load.Position().y, 4.0f);
}

TEST(FixedJointTest, WithoutAConnectedBodyHoldsToTheWorld) {
    PhysicsScene scene;
    Rigidbody& body = scene.Ball("Body", {0, 5, 0});
    body.GetGameObject().AddComponent<FixedJoint>();
    scene.Steps(50);
    EXPECT_NEAR(body.Position().y, 5.0f, 0.01f);
}

TEST(HingeJointTest, TurnsOnlyAboutItsAxisAndWithinItsLimits) {
    PhysicsScene scene;
    Rigidbody& door = scene.Crate("Door", {0, 0, 0}, {0.2f, 2, 1});
    // Without gravity, the push below is what swings the door.
    door.SetUseGravity(false);
    HingeJoint& hinge = door.GetGameObject().AddComponent<HingeJoint>();
    hinge.SetAnchor({0, 1, 0});  // top edge
    hinge.SetAxis({0, 0, 1});
    hinge.SetUseLimits(true);
    hinge.SetLimits({-30, 30});
    // The joint is built in this step, with the door still at rest, so the angles below are
    // measured from an unturned pose.
    scene.Steps(1);
    door.AddForce({5, 0, 0}, ForceMode::VelocityChange);
    float maxAngle = 0.0f;
    for (int i = 0; i < 100; ++i) {
        scene.Steps(1);
        const Vector3 p = door.Position();
        // The centre stays one unit from the hinge, in the plane z = 0.
        EXPECT_NEAR(Vector3::Distance(p, {0, 1, 0}), 1.0f, 0.02f);
        EXPECT_NEAR(p.z, 0.0f, 1e-3f);
        maxAngle = std::max(maxAngle, Quaternion::Angle(door.Rotation(), Quaternion::identity));
    }
    // The lower bound shows that the push really drives the door close to its 30 degree limit; the
    // upper one leaves 3 degrees for overshoot.
    EXPECT_GT(maxAngle, 25.0f);
    EXPECT_LT(maxAngle, 33.0f);
}

TEST(SpringJointTest, HangsWhereTheSpringCarriesTheWeight) {
    PhysicsScene scene;
    Rigidbody& weight = scene.Ball("Weight", {0, 2, 0}, 0.2f);
    SpringJoint& spring = weight.GetGameObject().AddComponent<SpringJoint>();
    spring.SetAutoConfigureConnectedAnchor(false);
    spring.SetConnectedAnchor({0, 3, 0});  // world point
    spring.SetMaxDistance(1.0f);
    spring.SetSpring(100.0f);
    spring.SetDamper(5.0f);
    scene.Steps(300);
    // The spring stretches until it carries the weight: 9.81 / 100 = 0.0981 beyond the maximum
    // distance of 1, so the ball rests at about 1.902.
    EXPECT_NEAR(weight.Position().y, 3.0f - 1.0f - 9.81f / 100.0f, 0.01f);
}

TEST(JointTest, AJointWithoutABodyIsLoggedOnce) {
    PhysicsScene scene;
    LogCapture log;
    scene.Object("Lonely", {0, 0, 0}).AddComponent<FixedJoint>();
    scene.Steps(3);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("needs a Rigidbody"));
}

}  // namespace
}  // namespace engine
