/*
 * Runs small physics scenes step by step and checks which contact and trigger events reach whom,
 * in what order and with what data. A Recorder turns the callbacks its object gets into text
 * entries, and the tests count or compare those entries after stepping the scene. ContactTest
 * drops a ball onto a ground box for the tests about solid contact, while the parameterised pair
 * test covers combinations of static, dynamic, kinematic and trigger colliders. Listeners have to
 * be in place before the contact begins, since its enter event comes only once.
 */
#include "engine/physics/Collider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/physics/ICollisionListener.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/Physics.h"
#include "engine/physics/testing/PhysicsScene.h"

namespace engine {
namespace {

using testing::PhysicsScene;

// Records the events its object receives as "enter Ground", "trigger stay Zone", ...
class Recorder : public Component, public ICollisionListener, public ITriggerListener {
public:
    ENGINE_COMPONENT(Recorder)

    void OnCollisionEnter(const Collision& c) override { Record("enter", c); }
    void OnCollisionStay(const Collision& c) override { Record("stay", c); }
    void OnCollisionExit(const Collision& c) override { Record("exit", c); }
    void OnTriggerEnter(Collider& other) override { log.push_back("trigger enter " + other.Name()); }
    void OnTriggerStay(Collider& other) override { log.push_back("trigger stay " + other.Name()); }
    void OnTriggerExit(Collider& other) override { log.push_back("trigger exit " + other.Name()); }

    // Matches whole entries, so "enter Ground" does not count "trigger enter Ground".
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }

    std::vector<std::string> log;
    // Holds copies of the collision events only, so its indexes match those of log only while no
    // trigger event came in.
    std::vector<Collision> collisions;

private:
    void Record(const char* what, const Collision& c) {
        log.push_back(std::string(what) + " " + c.GetCollider()->Name());
        collisions.push_back(c);
    }
};

class Thrower : public Component, public ICollisionListener {
public:
    ENGINE_COMPONENT(Thrower)
    void OnCollisionEnter(const Collision&) override { throw std::runtime_error("listener failed"); }
};

// Collapses runs of "stay X" into one entry: ["enter G", "stay G", "exit G"].
std::vector<std::string> Phases(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const std::string& e : log) {
        // rfind with position 0 is a prefix test. A repeated "enter X" is kept and so would fail a
        // comparison, and "trigger stay X" is not collapsed because it starts with another word.
        if (out.empty() || out.back() != e || e.rfind("stay", 0) != 0)
            out.push_back(e);
    }
    return out;
}

// A ball above a ground box whose top is at y = 0 (centre -0.5, height 1), with a recorder on both
// objects before any step runs.
class ContactTest : public ::testing::Test {
protected:
    ContactTest() {
        ground = &scene.StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
        groundRecorder = &ground->GetGameObject().AddComponent<Recorder>();
        ball = &scene.Ball("Ball", {0, 1.5f, 0});
        ballRecorder = &ball->GetGameObject().AddComponent<Recorder>();
    }

    PhysicsScene scene;
    BoxCollider* ground = nullptr;
    Recorder* groundRecorder = nullptr;
    Rigidbody* ball = nullptr;
    Recorder* ballRecorder = nullptr;
};

TEST_F(ContactTest, EnterStayExitInOrderOnBothSides) {
    scene.Steps(60);
    ASSERT_FALSE(ballRecorder->log.empty());
    // Taken before the move; the step after it must add an exit and no further stay.
    const int stays = ballRecorder->Count("stay Ground");
    EXPECT_GT(stays, 10);
    ball->SetPosition({0, 5, 0});
    scene.Steps(1);
    EXPECT_EQ(Phases(ballRecorder->log),
              (std::vector<std::string>{"enter Ground", "stay Ground", "exit Ground"}));
    EXPECT_EQ(Phases(groundRecorder->log),
              (std::vector<std::string>{"enter Ball", "stay Ball", "exit Ball"}));
    // One event per step: the stays fill the steps between enter and exit.
    EXPECT_EQ(groundRecorder->Count("stay Ball"), stays);
    // An exit has no touching points left to report.
    EXPECT_EQ(ballRecorder->collisions.back().ContactCount(), 0u);
}

TEST_F(ContactTest, NormalsPointTowardsTheReceiverAndRelativeVelocityIsTheOthersMinusOwn) {
    scene.Steps(40);
    ASSERT_GE(ballRecorder->collisions.size(), 1u);
    ASSERT_GE(groundRecorder->collisions.size(), 1u);
    // The first recorded collision is the enter event, when the ball still had its falling speed.
    const Collision& onBall = ballRecorder->collisions.front();
    const Collision& onGround = groundRecorder->collisions.front();
    ASSERT_GT(onBall.ContactCount(), 0u);
    const ContactPoint& c = onBall.GetContact(0);
    EXPECT_NEAR(c.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(c.point.y, 0.0f, 0.05f);
    // thisCollider is the receiver's own side and otherCollider the one it touched.
    EXPECT_EQ(c.thisCollider, ball->GetComponent<Collider>());
    EXPECT_EQ(c.otherCollider, ground);
    EXPECT_NEAR(onGround.GetContact(0).normal.y, -1.0f, 1e-3f);
    // The ball was falling: it sees the ground coming up at it.
    EXPECT_GT(onBall.RelativeVelocity().y, 1.0f);
    EXPECT_NEAR(onGround.RelativeVelocity().y, -onBall.RelativeVelocity().y, 1e-4f);
    EXPECT_GT(onBall.Impulse().y, 0.0f);
    EXPECT_EQ(onBall.GetCollider(), ground);
    // The ground is static, so it has no body to return.
    EXPECT_EQ(onBall.GetRigidbody(), nullptr);
    EXPECT_EQ(onGround.GetRigidbody(), ball);
    EXPECT_EQ(onGround.GetGameObject(), &ball->GetGameObject());
    // Deepest first.
    for (std::size_t i = 1; i < onBall.ContactCount(); ++i) {
        EXPECT_LE(onBall.GetContact(i - 1).separation, onBall.GetContact(i).separation);
    }
}

TEST_F(ContactTest, ColliderEventsReachSubscribersOfThatCollider) {
    std::vector<std::string> seen;
    ground->CollisionEnter().Add(
        [&](const Collision& c) { seen.push_back("enter " + c.GetCollider()->Name()); });
    ground->CollisionExit().Add(
        [&](const Collision& c) { seen.push_back("exit " + c.GetCollider()->Name()); });
    scene.Steps(60);
    ball->SetPosition({0, 5, 0});
    scene.Steps(1);
    // Nothing subscribed to CollisionStay, so the steps spent resting leave no entries between the
    // two.
    EXPECT_EQ(seen, (std::vector<std::string>{"enter Ball", "exit Ball"}));
}

TEST_F(ContactTest, ADisabledColliderTakesPartInNothing) {
    ball->GetComponent<Collider>()->SetEnabled(false);
    scene.Steps(60);
    EXPECT_TRUE(ballRecorder->log.empty());
    EXPECT_TRUE(groundRecorder->log.empty());
    EXPECT_LT(ball->Position().y, 0.0f);  // fell through
}

TEST_F(ContactTest, DisablingOrDeactivatingEndsContactsSilentlyAndEnablingEntersAgain) {
    scene.Steps(60);
    ASSERT_EQ(ballRecorder->Count("enter Ground"), 1);
    ball->SetIsKinematic(true);  // keep it where it is
    ball->GetComponent<Collider>()->SetEnabled(false);
    scene.Steps(3);
    EXPECT_EQ(ballRecorder->Count("exit Ground"), 0);
    EXPECT_EQ(groundRecorder->Count("exit Ball"), 0);
    ball->GetComponent<Collider>()->SetEnabled(true);
    // Back to dynamic, because a kinematic body on a static collider reports no collisions.
    ball->SetIsKinematic(false);
    scene.Steps(2);
    EXPECT_EQ(ballRecorder->Count("enter Ground"), 2);

    ball->GetGameObject().SetActive(false);
    scene.Steps(3);
    // The ball's own recorder sits on the inactive object, so the ground's log is the one to look
    // at.
    EXPECT_EQ(groundRecorder->Count("exit Ball"), 0);
    ball->GetGameObject().SetActive(true);
    scene.Steps(2);
    // One enter from the landing, one from enabling the collider and one from reactivating the
    // object.
    EXPECT_EQ(groundRecorder->Count("enter Ball"), 3);
}

TEST_F(ContactTest, ABodyAsleepOnAColliderFallsWhenTheColliderIsSwitchedOff) {
    BoxCollider& shelf = scene.StaticBox("Shelf", {5, 1, 0}, {2, 0.2f, 2});
    Rigidbody& box = scene.Crate("Box", {5, 1.6f, 0});
    // The box rests on the shelf's top at y = 1.1 long enough to fall asleep.
    scene.Steps(150);
    ASSERT_TRUE(box.IsSleeping());
    shelf.SetEnabled(false);
    scene.Steps(20);
    // It started at 1.6, so being under 1.2 means it woke up and fell when its support went.
    EXPECT_LT(box.Position().y, 1.2f);
}

TEST_F(ContactTest, AThrowingListenerIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    // Added between the two recorders: listeners run in component order, so second would miss its
    // enter if the exception ended the round.
    ball->GetGameObject().AddComponent<Thrower>();
    Recorder& second = ball->GetGameObject().AddComponent<Recorder>();
    scene.Steps(60);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "listener failed"));
    EXPECT_TRUE(log.Contains("Thrower"));
    EXPECT_EQ(second.Count("enter Ground"), 1);
    EXPECT_EQ(ballRecorder->Count("enter Ground"), 1);
}

TEST(ContactRoutingTest, ChildColliderEventsGoToItsBodyAndItsOwnStream) {
    PhysicsScene scene;
    scene.StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& root = scene.Object("Root", {0, 2, 0});
    root.AddComponent<Rigidbody>();
    Recorder& rootRecorder = root.AddComponent<Recorder>();
    GameObject& foot = GameObject::Create("Foot", &root.GetTransform());
    // Local to the root, so the foot starts at y = 1.5. The root has no collider of its own, and
    // the foot has no body.
    foot.GetTransform().SetLocalPosition({0, -0.5f, 0});
    SphereCollider& footCollider = foot.AddComponent<SphereCollider>();
    footCollider.SetRadius(0.25f);
    Recorder& footRecorder = foot.AddComponent<Recorder>();
    int streamEnters = 0;
    Collider* streamThis = nullptr;
    // The child collider's own event stream still fires, unlike the callbacks of the components
    // next to it.
    footCollider.CollisionEnter().Add([&](const Collision& c) {
        ++streamEnters;
        streamThis = c.GetContact(0).thisCollider;
    });
    scene.Steps(60);
    EXPECT_EQ(rootRecorder.Count("enter Ground"), 1);
    ASSERT_FALSE(rootRecorder.collisions.empty());
    // The body's listener can tell from thisCollider which of its colliders was hit.
    EXPECT_EQ(rootRecorder.collisions.front().GetContact(0).thisCollider, &footCollider);
    EXPECT_TRUE(footRecorder.log.empty());
    EXPECT_EQ(streamEnters, 1);
    EXPECT_EQ(streamThis, &footCollider);
}

// Which pairs report: two overlapping unit boxes without gravity, one of each kind.
enum class Kind { Static, Dynamic, Kinematic, StaticTrigger, DynamicTrigger, KinematicTrigger };

// The two flags tell which enter event both sides are expected to get; with both false the pair is
// silent.
struct PairCase {
    Kind a;
    Kind b;
    bool collision;
    bool trigger;
};

class PairRuleTest : public ::testing::TestWithParam<PairCase> {};

// Builds a unit box of the given kind. Both static kinds go without a Rigidbody, and gravity is
// off so that the overlap does not depend on falling.
Recorder& Make(PhysicsScene& scene, Kind kind, const Vector3& at, const std::string& name) {
    BoxCollider& box = scene.StaticBox(name, at, Vector3::one);
    box.SetIsTrigger(kind == Kind::StaticTrigger || kind == Kind::DynamicTrigger ||
                     kind == Kind::KinematicTrigger);
    if (kind != Kind::Static && kind != Kind::StaticTrigger) {
        Rigidbody& body = box.GetGameObject().AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetIsKinematic(kind == Kind::Kinematic || kind == Kind::KinematicTrigger);
    }
    return box.GetGameObject().AddComponent<Recorder>();
}

TEST_P(PairRuleTest, ReportsOnlyWhatTheRulesAllow) {
    const PairCase& c = GetParam();
    PhysicsScene scene;
    Recorder& a = Make(scene, c.a, {0, 0, 0}, "A");
    // Centres 0.5 apart make the unit boxes overlap by half, so one step is enough to report.
    Recorder& b = Make(scene, c.b, {0.5f, 0, 0}, "B");
    scene.Steps(1);
    EXPECT_EQ(a.Count("enter B"), c.collision ? 1 : 0);
    EXPECT_EQ(b.Count("enter A"), c.collision ? 1 : 0);
    EXPECT_EQ(a.Count("trigger enter B"), c.trigger ? 1 : 0);
    EXPECT_EQ(b.Count("trigger enter A"), c.trigger ? 1 : 0);
}

// Solid pairs report only with a dynamic body in them; trigger pairs report as soon as either side
// has a Rigidbody, even a kinematic one.
INSTANTIATE_TEST_SUITE_P(Pairs, PairRuleTest,
                         ::testing::Values(PairCase{Kind::Dynamic, Kind::Static, true, false},
                                           PairCase{Kind::Dynamic, Kind::Kinematic, true, false},
                                           PairCase{Kind::Dynamic, Kind::Dynamic, true, false},
                                           PairCase{Kind::Kinematic, Kind::Static, false, false},
                                           PairCase{Kind::Kinematic, Kind::Kinematic, false, false},
                                           PairCase{Kind::KinematicTrigger, Kind::Static, false, true},
                                           PairCase{Kind::StaticTrigger, Kind::Kinematic, false, true},
                                           PairCase{Kind::StaticTrigger, Kind::Dynamic, false, true},
                                           PairCase{Kind::StaticTrigger, Kind::Static, false, false},
                                           PairCase{Kind::StaticTrigger, Kind::StaticTrigger, false, false},
                                           PairCase{Kind::DynamicTrigger, Kind::StaticTrigger, false, true}));

TEST(TriggerTest, StayIsReportedEveryStepAndExitWhenLeaving) {
    PhysicsScene scene;
    BoxCollider& zone = scene.StaticBox("Zone", {0, 0, 0}, {2, 2, 2});
    zone.SetIsTrigger(true);
    Recorder& zoneRecorder = zone.GetGameObject().AddComponent<Recorder>();
    Rigidbody& ball = scene.Ball("Ball", {0, 0, 0}, 0.25f);
    ball.SetUseGravity(false);
    int streamStays = 0;
    zone.TriggerStay().Add([&](Collider& other) {
        if (other.Name() == "Ball")
            ++streamStays;
    });
    scene.Steps(5);
    EXPECT_EQ(zoneRecorder.Count("trigger enter Ball"), 1);
    // Five steps: the first gives the enter, the other four a stay each.
    EXPECT_EQ(zoneRecorder.Count("trigger stay Ball"), 4);
    EXPECT_EQ(streamStays, 4);
    // The zone ends at x = 1, so the ball at x = 5 with radius 0.25 is clear of it.
    ball.SetPosition({5, 0, 0});
    scene.Steps(1);
    EXPECT_EQ(zoneRecorder.log.back(), "trigger exit Ball");
}

TEST(TriggerTest, IgnoredLayersDoNotTrigger) {
    PhysicsScene scene;
    BoxCollider& zone = scene.StaticBox("Zone", {0, 0, 0}, {2, 2, 2}, 9);
    zone.SetIsTrigger(true);
    Recorder& zoneRecorder = zone.GetGameObject().AddComponent<Recorder>();
    scene.Ball("Ball", {0, 0, 0}, 0.25f, 8).SetUseGravity(false);
    // The zone is on layer 9 and the ball on layer 8; the pair is set before the first step, so
    // not even an enter gets through.
    Physics::IgnoreLayerCollision(8, 9);
    scene.Steps(3);
    EXPECT_TRUE(zoneRecorder.log.empty());
}

}  // namespace
}  // namespace engine
