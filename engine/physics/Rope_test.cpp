/*
 * Runs ropes in a small physics scene and checks the load they carry, the points they publish,
 * their absence from raycasts and the behaviour of a free end. The fixture prepares a bar, a ball
 * with a hook and an unattached rope; a test sets the anchors and calls Rebuild before it steps
 * the scene.
 */
#include "engine/physics/Rope.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/physics/testing/PhysicsScene.h"

namespace engine {
namespace {

using testing::PhysicsScene;

class RopeTest : public ::testing::Test {
protected:
    // The hook is a child of the ball, 0.2 above its centre, so the rope ties to the ball's body
    // at y 3.2. From the bar at y 5 that leaves a span of 1.8, which becomes the rope's length
    // because none is set.
    RopeTest() {
        anchor = &scene.Object("Bar", {0, 5, 0});
        weight = &scene.Ball("Seat", {0, 3, 0}, 0.2f);
        hook = &GameObject::Create("Hook", &weight->GetTransform());
        hook->GetTransform().SetLocalPosition({0, 0.2f, 0});
        rope = &scene.Object("Rope", {0, 0, 0}).AddComponent<Rope>();
        rope->SetSegments(10);
    }

    void Attach() {
        rope->SetStartAnchor(&anchor->GetTransform());
        rope->SetEndAnchor(&hook->GetTransform());
        rope->Rebuild();
    }

    PhysicsScene scene;
    GameObject* anchor = nullptr;
    Rigidbody* weight = nullptr;
    GameObject* hook = nullptr;
    Rope* rope = nullptr;
};

TEST_F(RopeTest, CarriesABodyAtItsLengthAndLetsItSwing) {
    Attach();
    scene.Steps(150);
    EXPECT_NEAR(weight->Position().y, 3.0f, 0.1f);
    EXPECT_NEAR(weight->Position().x, 0.0f, 0.02f);
    weight->AddForce({3, 0, 0}, ForceMode::VelocityChange);
    float maxX = 0.0f;
    for (int i = 0; i < 60; ++i) {
        scene.Steps(1);
        // 1.8 is the built length, with 0.1 allowed for stretch while the ball swings.
        EXPECT_LT(Vector3::Distance(hook->GetTransform().Position(), {0, 5, 0}), 1.8f + 0.1f);
        maxX = std::max(maxX, weight->Position().x);
    }
    EXPECT_GT(maxX, 0.5f);
}

TEST_F(RopeTest, GivesItsRendererAPolylineEveryStep) {
    Attach();
    int changes = 0;
    rope->Changed().Add([&](const Rope& r) {
        ++changes;
        // The bar, 10 segment centres and the hook make 12 points.
        EXPECT_EQ(r.Points().size(), 12u);
    });
    scene.Steps(5);
    EXPECT_EQ(changes, 5);
    ASSERT_EQ(rope->Points().size(), 12u);
    EXPECT_EQ(rope->Points().front(), Vector3(0, 5, 0));
    EXPECT_EQ(rope->Points().back(), hook->GetTransform().Position());
}

TEST_F(RopeTest, SegmentsAreInvisibleToQueries) {
    Attach();
    scene.Steps(1);
    RaycastHit hit;
    // The ray runs along y 4 and crosses x 0, where the rope hangs between y 5 and 3.2, yet it
    // must report no hit.
    ASSERT_TRUE(Physics::Raycast(Ray({-3, 4, 0}, Vector3::right), &hit, 10.0f) == false);
}

TEST_F(RopeTest, AFreeEndHangsStraightDownAndFollowsAMovedAnchor) {
    rope->SetStartAnchor(&anchor->GetTransform());
    rope->SetLength(2.0f);
    rope->Rebuild();
    scene.Steps(100);
    // A rope of length 2 hanging from y 5 has its tip at y 3.
    EXPECT_NEAR(rope->Points().back().y, 3.0f, 0.05f);
    anchor->GetTransform().SetPosition({1, 5, 0});
    scene.Steps(200);
    // The first point is read from the anchor itself and is exact; the next is a simulated
    // segment, so it gets a wider tolerance.
    EXPECT_NEAR(rope->Points().front().x, 1.0f, 1e-4f);
    EXPECT_NEAR(rope->Points()[1].x, 1.0f, 0.05f);
    // Disabled, the rope is gone.
    rope->SetEnabled(false);
    EXPECT_TRUE(rope->Points().empty());
}

}  // namespace
}  // namespace engine
