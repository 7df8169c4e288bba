/*
 * Checks the throw and rim arithmetic as plain functions, then the cycle of grab, drag and throw
 * on a live ball. The fixture assembles the ball with a real service in a small runtime and counts
 * spawn requests. Its tests call Press, Drag and Release directly, so no mouse input or raycast is
 * involved.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/di/Uses.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/Locations/Street/BasketballBall.h"

namespace game::Locations::Street {
namespace {

using engine::Vector2;
using engine::Vector3;

TEST(BasketballBallTest, TheSwipeGivesTheThrowItsStrength) {
    struct Case {
        Vector2 swipe;
        float strength;
    };
    // {0, 600} checks the cap, and {90, 120} has length 150, so a diagonal swipe gets the same
    // half strength as {0, 150}.
    for (const Case& c : {Case{{0, 300}, 7.0f}, Case{{0, 600}, 7.0f}, Case{{0, 150}, 3.5f},
                          Case{{0, 0}, 0.0f}, Case{{90, 120}, 3.5f}}) {
        const Vector3 impulse = BasketballBall::ThrowImpulse(c.swipe);
        EXPECT_NEAR(impulse.Magnitude(), c.strength, 1e-4) << c.swipe.x << "," << c.swipe.y;
        if (c.strength > 0) {
            EXPECT_NEAR(impulse.y / impulse.z, 1.0f / 0.7f, 1e-4) << "up and away in equal measure";
            // Sideways and depth share the weight 0.7, so it cancels and the swipe's own ratio
            // remains.
            EXPECT_NEAR(impulse.x / impulse.z, c.swipe.x / c.swipe.y, 1e-4);
        }
    }
}

TEST(BasketballBallTest, TheRimPullFadesAsTheBallReachesTheCounter) {
    const Vector3 rim(0, 3, 1);
    struct Case {
        Vector3 ball;
        float pull;
    };
    // The counter sits on the rim here: distances 2 and 1 give the full pull, 0.5 gives half.
    for (const Case& c : {Case{{0, 1, 1}, 0.07f}, Case{{0, 2.5f, 1}, 0.035f}, Case{{0, 2, 1}, 0.07f}}) {
        const Vector3 pull = BasketballBall::RimPull(c.ball, rim, {0, 3, 1});
        EXPECT_NEAR(pull.Magnitude(), c.pull, 1e-4);
        EXPECT_GT(pull.y, 0) << "toward the rim";
    }
    EXPECT_EQ(BasketballBall::RimPull({0, 3, 1}, rim, {0, 3, 1}), Vector3::zero);
}

class BallTest : public ::testing::Test {
protected:
    BallTest() {
        engine::GameObject& object = engine::GameObject::Create("Ball");
        object.AddComponent<engine::SphereCollider>();
        body = &object.AddComponent<engine::Rigidbody>();
        ball = &object.AddComponent<BasketballBall>();
        // The null fills the optional scene environment, in the order of the ball's Uses list.
        // Injection comes before the first frame because Start reads that dependency.
        engine::InjectWith(*ball, nullptr, service);
        service->SpawnBall().AsObservable().Subscribe([this](const engine::Unit&) { ++spawns; });
        // This frame runs Start, which finds the rigidbody; Press and Release could not switch it
        // to kinematic and back otherwise.
        runtime.Frame(1.0f / 60);
    }

    // Declared first, so the runtime exists before the constructor creates an object and outlives
    // the other members.
    engine::Runtime runtime;
    std::shared_ptr<BasketballService> service = std::make_shared<BasketballService>();
    engine::Rigidbody* body = nullptr;
    BasketballBall* ball = nullptr;
    int spawns = 0;
};

TEST_F(BallTest, NoGrabWhileTheRideIsOffOrTheBallNotReady) {
    for (bool active : {false, true}) {
        service->SetBasketballActive(active);
        // Each pass breaks one condition: first a ready ball with the ride off, then a running
        // ride with the ball not ready.
        ball->SetInteractable(!active);
        ball->Press({0, 0});
        EXPECT_FALSE(ball->Held());
        ball->Release({0, 300});
    }
    EXPECT_EQ(spawns, 0);
    EXPECT_FALSE(body->IsKinematic());
}

TEST_F(BallTest, AHeldBallStaysInItsRangeAndItsThrowSpawnsTheNext) {
    service->SetBasketballActive(true);
    ball->SetInteractable(true);
    ball->Press({0, 0});
    ASSERT_TRUE(ball->Held());
    EXPECT_TRUE(body->IsKinematic());
    // There is no camera, so these pixels count as world units, and the press at the origin left
    // an offset of zero.
    ball->Drag({50, -50});
    EXPECT_EQ(ball->GetTransform().Position(), Vector3(1, 0, 0)) << "clamped to x 1, y 0";
    ball->Drag({-0.5f, 2});
    EXPECT_EQ(ball->GetTransform().Position(), Vector3(-0.5f, 2, 0));
    ball->Release({0, 0});
    EXPECT_EQ(spawns, 1) << "a release without movement still asks for the next ball";
    EXPECT_FALSE(ball->Interactable());
    EXPECT_FALSE(body->IsKinematic());
    // 270 frames make 4.5 seconds, just past the 4 seconds of life and 0.3 of shrinking.
    for (int i = 0; i < 60 * 4 + 30; ++i) {
        runtime.Frame(1.0f / 60);
    }
    EXPECT_EQ(engine::GameObject::Find("Ball"), nullptr) << "gone 4.3 s after the throw";
}

}  // namespace
}  // namespace game::Locations::Street
