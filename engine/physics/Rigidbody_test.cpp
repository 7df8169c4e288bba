/*
 * Runs small physics scenes and compares bodies with values worked out by hand. Each test builds
 * its own PhysicsScene, adds bodies, changes settings, advances with Steps and then reads the pose
 * or velocity. Two parameterised suites cover the force modes and the explosion fall-off. Many
 * tests run one step between setup and the push, and another before reading, because continuous
 * forces, speed limits and moves take effect in a step. Gravity is switched off where it would
 * disturb the expected numbers.
 */
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/testing/PhysicsScene.h"

namespace engine {
namespace {

using testing::PhysicsScene;

// Expected values are computed from this, so it has to equal the step length the scene runs with;
// 50 steps make one second.
constexpr float STEP = 0.02f;

TEST(RigidbodyTest, FallsUnderGravityAlongTheParabola) {
    PhysicsScene scene;
    Rigidbody& ball = scene.Ball("Ball", {0, 10, 0});
    scene.Steps(50);  // one second
    // Comes to 5.095. The one percent tolerance is about 0.05 in height.
    const float analytic = 10.0f - 0.5f * 9.81f * 1.0f;
    EXPECT_NEAR(ball.GetTransform().Position().y, analytic, 0.01f * analytic);
    EXPECT_NEAR(ball.Velocity().y, -9.81f, 0.01f * 9.81f);
    // The body and its transform agree.
    EXPECT_NEAR(ball.Position().y, ball.GetTransform().Position().y, 1e-5f);
}

TEST(RigidbodyTest, ComesToRestOnTheGround) {
    PhysicsScene scene;
    scene.StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody& ball = scene.Ball("Ball", {0, 2, 0});
    // Three seconds, while the fall of 1.5 takes about 0.55, so there is ample time to settle. The
    // ground's top is at y = 0 and the ball's centre rests one radius, 0.5, above it.
    scene.Steps(150);
    EXPECT_NEAR(ball.Position().y, 0.5f, 0.02f);
    EXPECT_LT(ball.Velocity().Magnitude(), 0.05f);
}

struct ModeCase {
    ForceMode mode;
    float velocityAfterOneStep;  // of a 2 kg body pushed with 10 along x
};

class ForceModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ForceModeTest, ActsAtOnceOrOverOneStep) {
    PhysicsScene scene;
    Rigidbody& body = scene.Ball("Body", {0, 0, 0});
    body.SetUseGravity(false);
    body.SetMass(2.0f);
    scene.Steps(1);
    // Pushing with x only makes the x velocity the whole effect. Force and Acceleration show up in
    // it only after the step that follows.
    body.AddForce({10, 0, 0}, GetParam().mode);
    scene.Steps(1);
    EXPECT_NEAR(body.Velocity().x, GetParam().velocityAfterOneStep, 1e-4f);
    // Applied once: the next step keeps the velocity.
    scene.Steps(1);
    EXPECT_NEAR(body.Velocity().x, GetParam().velocityAfterOneStep, 1e-4f);
}

// The expected speeds are 0.1, 0.2, 5 and 10. A mass of 2 separates the modes that divide by mass
// from those that do not, and the step length separates continuous modes from instant ones.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ModeCase{ForceMode::Force, 10.0f / 2.0f * STEP},
                                           ModeCase{ForceMode::Acceleration, 10.0f * STEP},
                                           ModeCase{ForceMode::Impulse, 10.0f / 2.0f},
                                           ModeCase{ForceMode::VelocityChange, 10.0f}));

TEST(RigidbodyTest, ImpulseMovesAtOnceWhileAForceMovesByHalfItsStepAcceleration) {
    PhysicsScene scene;
    Rigidbody& pushed = scene.Ball("Impulse", {0, 0, 0});
    Rigidbody& forced = scene.Ball("Force", {0, 0, 5});
    for (Rigidbody* b : {&pushed, &forced})
        b->SetUseGravity(false);
    scene.Steps(1);
    pushed.AddForce({1, 0, 0}, ForceMode::Impulse);
    forced.AddForce({1, 0, 0});  // Force is the default mode
    scene.Steps(1);
    EXPECT_NEAR(pushed.Position().x, 1.0f * STEP, 1e-6f);
    // Under constant acceleration the average speed over the step is half the final one, giving
    // 0.0002. Moving by the final speed for the whole step would give 0.0004, far outside the
    // tolerance.
    EXPECT_NEAR(forced.Position().x, 0.5f * 1.0f * STEP * STEP, 1e-7f);
}

TEST(RigidbodyTest, KinematicBodiesIgnoreForcesAndGravity) {
    PhysicsScene scene;
    Rigidbody& body = scene.Ball("Body", {0, 3, 0});
    body.SetIsKinematic(true);
    scene.Steps(1);
    body.AddForce({0, 100, 0}, ForceMode::Impulse);
    body.AddTorque({0, 100, 0}, ForceMode::VelocityChange);
    // The centre lies 1 below the body and well within the radius of 5, so a dynamic body would be
    // thrown upwards.
    body.AddExplosionForce(100, {0, 2, 0}, 5);
    scene.Steps(10);
    // Exact comparison is intended: an untouched kinematic body must not drift at all.
    EXPECT_EQ(body.Position(), Vector3(0, 3, 0));
    EXPECT_EQ(body.AngularVelocity(), Vector3::zero);
}

TEST(RigidbodyTest, KinematicBodyMovedEachStepPushesADynamicOne) {
    PhysicsScene scene;
    Rigidbody& pusher = scene.Crate("Pusher", {0, 0, 0});
    pusher.SetIsKinematic(true);
    Rigidbody& crate = scene.Crate("Crate", {2, 0, 0});
    crate.SetUseGravity(false);
    scene.Steps(1);
    for (int i = 1; i <= 75; ++i) {
        // Each target is absolute, 0.04 further than the last, so the 75th is exactly 3.
        pusher.MovePosition({2.0f * STEP * static_cast<float>(i), 0, 0});  // 2 m/s
        scene.Steps(1);
    }
    // The pusher went exactly where it was told; the crate was pushed ahead of it.
    EXPECT_NEAR(pusher.Position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(pusher.GetTransform().Position().x, 3.0f, 1e-4f);
    // With crates one unit wide, touching centres are 1 apart, which puts the crate near 4; the
    // bound leaves room for slight overlap. The speed bound likewise sits below the pusher's 2
    // m/s.
    EXPECT_GT(crate.Position().x, 3.9f);
    EXPECT_GT(crate.Velocity().x, 1.5f);
}

TEST(RigidbodyTest, TransformMovedByGameCodeTeleportsTheBodyAndKeepsItsVelocity) {
    PhysicsScene scene;
    Rigidbody& body = scene.Ball("Body", {0, 0, 0});
    body.SetUseGravity(false);
    body.SetVelocity({1, 0, 0});
    scene.Steps(1);
    body.GetTransform().SetPosition({10, 5, 0});
    scene.Steps(1);
    // The teleport is taken up before the step moves the body, so one step at 1 m/s is added:
    // 10.02.
    EXPECT_NEAR(body.Position().x, 10.0f + STEP, 1e-4f);
    EXPECT_NEAR(body.Position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-5f);
}

TEST(RigidbodyTest, TeleportingAKinematicBodyGivesItNoVelocityWhileMovingItDoes) {
    PhysicsScene scene;
    Rigidbody& body = scene.Crate("Body", {0, 0, 0});
    body.SetIsKinematic(true);
    Rigidbody& bystander = scene.Crate("Bystander", {5.9f, 0, 0});
    bystander.SetUseGravity(false);
    scene.Steps(1);
    body.GetTransform().SetPosition({5, 0, 0});  // lands touching the bystander
    scene.Steps(1);
    EXPECT_EQ(body.Velocity(), Vector3::zero);
    // Had the jump of 5 been turned into velocity, it would be 250 m/s. The bound still allows the
    // small push that separates overlapping crates.
    EXPECT_LT(bystander.Velocity().Magnitude(), 2.0f);
    body.MovePosition({4, 0, 0});
    scene.Steps(1);
    // Moving from 5 to 4 within one step of 0.02 means -50 m/s.
    EXPECT_NEAR(body.Velocity().x, -1.0f / STEP, 1e-2f);
}

TEST(RigidbodyTest, SettingPositionTeleportsAtOnce) {
    PhysicsScene scene;
    Rigidbody& body = scene.Ball("Body", {0, 0, 0});
    // No step runs in this test, so body, transform and the box used by ray queries must all be up
    // to date when the call returns.
    body.SetPosition({3, 4, 5});
    EXPECT_EQ(body.Position(), Vector3(3, 4, 5));
    EXPECT_EQ(body.GetTransform().Position(), Vector3(3, 4, 5));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({3, 10, 5}, Vector3::down), &hit));
    EXPECT_EQ(hit.rigidbody, &body);
}

TEST(RigidbodyTest, ConstraintsFreezeAxes) {
    PhysicsScene scene;
    Rigidbody& body = scene.Ball("Body", {0, 5, 0});
    // Gravity stays on, so a constant y shows that the position lock works, while x remains free
    // and covers 0.2 in ten steps.
    body.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    EXPECT_TRUE(body.FreezeRotation());
    scene.Steps(1);
    body.AddForce({1, 0, 0}, ForceMode::VelocityChange);
    body.AddTorque({0, 0, 5}, ForceMode::VelocityChange);
    scene.Steps(10);
    EXPECT_NEAR(body.Position().y, 5.0f, 1e-5f);
    EXPECT_NEAR(body.Position().x, 10 * STEP, 1e-4f);
    EXPECT_EQ(body.Rotation(), Quaternion::identity);

    // The same kind of torque must turn the body once the lock is lifted, which shows that the
    // earlier identity rotation came from the constraint.
    body.SetFreezeRotation(false);
    scene.Steps(1);
    body.AddTorque({0, 0, 1}, ForceMode::VelocityChange);
    scene.Steps(5);
    EXPECT_NE(body.Rotation(), Quaternion::identity);
}

TEST(RigidbodyTest, VelocityLimitsCapEveryStep) {
    PhysicsScene scene;
    Rigidbody& body = scene.Ball("Body", {0, 0, 0});
    body.SetUseGravity(false);
    body.SetVelocityLimit(10.0f, 2.0f);
    scene.Steps(1);
    // Both pushes exceed their limits and are not clamped when added; the following step cuts 50
    // to 10 and 30 to 2.
    body.AddForce({50, 0, 0}, ForceMode::VelocityChange);
    body.AddTorque({0, 30, 0}, ForceMode::VelocityChange);
    scene.Steps(1);
    EXPECT_NEAR(body.Velocity().Magnitude(), 10.0f, 1e-4f);
    EXPECT_NEAR(body.AngularVelocity().Magnitude(), 2.0f, 1e-4f);
    // Default angular limit: 7 rad/s.
    Rigidbody& other = scene.Ball("Other", {5, 0, 0});
    other.SetUseGravity(false);
    scene.Steps(1);
    other.AddTorque({0, 100, 0}, ForceMode::VelocityChange);
    scene.Steps(1);
    EXPECT_NEAR(other.AngularVelocity().Magnitude(), 7.0f, 1e-4f);
}

TEST(RigidbodyTest, DragSlowsByOneOverOnePlusDragTimesStep) {
    PhysicsScene scene;
    Rigidbody& body = scene.Ball("Body", {0, 0, 0});
    body.SetUseGravity(false);
    body.SetDrag(5.0f);
    body.SetVelocity({1, 0, 0});
    scene.Steps(2);
    // Each step divides by 1.1, so two steps leave 1 / 1.21, about 0.826.
    EXPECT_NEAR(body.Velocity().x, 1.0f / ((1 + 5 * STEP) * (1 + 5 * STEP)), 1e-4f);
}

TEST(RigidbodyTest, ForceAtAnOffCentrePointAlsoTurns) {
    PhysicsScene scene;
    Rigidbody& body = scene.Crate("Body", {0, 0, 0});
    body.SetUseGravity(false);
    scene.Steps(1);
    // The arm along x and the force along y give a torque about z alone, so z must spin and x must
    // not. The linear result is the same as for a central force, -0.2.
    body.AddForceAtPosition({0, -10, 0}, {0.4f, 0, 0});  // Force by default
    scene.Steps(1);
    EXPECT_NEAR(body.Velocity().y, -10.0f * STEP, 1e-4f);
    EXPECT_GT(std::fabs(body.AngularVelocity().z), 0.1f);
    EXPECT_NEAR(body.AngularVelocity().x, 0.0f, 1e-5f);
}

struct ExplosionCase {
    const char* name;
    Vector3 bodyAt;  // a ball of radius 0.5, mass 1
    float radius;
    float upwards;
    float expectedSpeed;  // after an impulse of 10
    bool upwardPush;      // the push has an upward part
};

class ExplosionTest : public ::testing::TestWithParam<ExplosionCase> {};

TEST_P(ExplosionTest, FallsOffToZeroAtTheRadius) {
    const ExplosionCase& c = GetParam();
    PhysicsScene scene;
    Rigidbody& body = scene.Ball("Body", c.bodyAt);
    body.SetUseGravity(false);
    scene.Steps(1);
    body.AddExplosionForce(10.0f, Vector3::zero, c.radius, c.upwards, ForceMode::Impulse);
    // Read without another step, because an impulse changes the velocity inside the call.
    EXPECT_NEAR(body.Velocity().Magnitude(), c.expectedSpeed, 1e-4f) << c.name;
    EXPECT_EQ(body.Velocity().y > 1e-3f, c.upwardPush) << c.name;
    if (c.expectedSpeed > 0.0f) {
        EXPECT_GT(body.Velocity().x, 0.0f) << c.name;
    }
}

// In the second case the nearest point is 3.5 away, past the radius of 3. In the last, the speed
// stays 5 because the modifier changes only the direction; about 2.24 of it points up.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExplosionTest,
    ::testing::Values(
        // Nearest point of the ball's bounds is 1.5 from the centre: half strength within radius 3.
        ExplosionCase{"half way", {2, 0, 0}, 3.0f, 0.0f, 5.0f, false},
        ExplosionCase{"outside", {4, 0, 0}, 3.0f, 0.0f, 0.0f, false},
        ExplosionCase{"radius zero has no fall-off", {40, 0, 0}, 0.0f, 0.0f, 10.0f, false},
        ExplosionCase{"upwards modifier lowers the centre", {2, 0, 0}, 3.0f, 1.0f, 5.0f, true}));

TEST(RigidbodyTest, ColliderOnAChildObjectBelongsToTheBodyAbove) {
    PhysicsScene scene;
    scene.StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& root = scene.Object("Root", {0, 3, 0});
    Rigidbody& body = root.AddComponent<Rigidbody>();
    // The body's own object has no collider, so both its centre of mass and its contact with the
    // ground have to come from the child.
    GameObject& child = GameObject::Create("Child", &root.GetTransform());
    child.GetTransform().SetLocalPosition({1, 0, 0});
    SphereCollider& sphere = child.AddComponent<SphereCollider>();
    EXPECT_EQ(sphere.AttachedRigidbody(), &body);
    scene.Steps(1);
    // Automatic centre of mass: the only collider's centre.
    EXPECT_EQ(body.CenterOfMass(), Vector3(1, 0, 0));
    scene.Steps(150);
    // The body carries its child collider down to the ground.
    EXPECT_NEAR(child.GetTransform().Position().y, 0.5f, 0.03f);
}

TEST(RigidbodyTest, InterpolationShowsAPoseBetweenTheLastTwoSteps) {
    PhysicsScene scene;
    Rigidbody& body = scene.Ball("Body", {0, 0, 0});
    body.SetUseGravity(false);
    body.SetInterpolation(RigidbodyInterpolation::Interpolate);
    body.SetVelocity({1, 0, 0});
    scene.Steps(3);
    // After three steps the body is at 0.06. Half a frame later the transform shows 0.05 while the
    // body stays put; the next half completes a step, moving the body to 0.08 and the shown pose
    // to 0.06.
    const float afterSteps = body.Position().x;
    scene.runtime.Frame(STEP / 2);  // no step: half way between the last two step poses
    EXPECT_NEAR(body.GetTransform().Position().x, afterSteps - STEP / 2, 1e-4f);
    EXPECT_NEAR(body.Position().x, afterSteps, 1e-6f);
    scene.runtime.Frame(STEP / 2);  // completes a step: the shown pose is a whole step behind again
    EXPECT_NEAR(body.Position().x, afterSteps + STEP, 1e-4f);
    EXPECT_NEAR(body.GetTransform().Position().x, afterSteps, 1e-4f);
}

TEST(RigidbodyTest, MassIsClampedAndSleepingCanBeForced) {
    PhysicsScene scene;
    Rigidbody& body = scene.Ball("Body", {0, 0, 0});
    // A negative mass falls to the floor value; it is set back to 1 before the sleep checks.
    body.SetMass(-1.0f);
    EXPECT_FLOAT_EQ(body.Mass(), 1e-7f);
    body.SetMass(1.0f);
    scene.Steps(1);
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    // Gravity is on, so staying asleep over three steps shows that it does not wake the body.
    scene.Steps(3);
    EXPECT_TRUE(body.IsSleeping());
    body.WakeUp();
    EXPECT_FALSE(body.IsSleeping());
}

}  // namespace
}  // namespace engine
