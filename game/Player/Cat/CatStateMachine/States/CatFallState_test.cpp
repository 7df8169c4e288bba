/*
 * Throws the cat from set heights and speeds and checks which fall and landing follow, and when.
 * The Throw helper enters the fall state directly, records the animation set on entry and steps
 * frames until a landing animation shows, so the tests can time what comes after from that point.
 * Other cases enter the state themselves to look at the direction limits, the push on props and
 * the landing by timeout.
 */
#include "game/Player/Cat/CatStateMachine/States/CatFallState.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/CatFallArgument.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatResetStateRequest.h"
#include "game/Player/Cat/CatStateMachine/States/CatIdleState.h"
#include "game/Player/Cat/Testing/CatTestScene.h"
#include "game/Utils/CameraShake/Shaker.h"

namespace game::Cat {
namespace {

using engine::Vector3;

class CatFallStateTest : public ::testing::Test {
protected:
    CatFallStateTest() { scene.Frames(2); }

    // Lets the cat fall from `height` with the throw speed `velocity`; runs until the landing begins.
    // Returns the seconds that took, or a negative number when it did not land within 3 seconds.
    float Throw(float height, const Vector3& velocity) {
        // A marker animation that a fall would not choose: if it is still current after entry, no
        // fall animation was set.
        scene.animations().SetCatAnimation(CatAnimation::SHOCK).Forget();
        scene.cat->GetTransform().SetPosition({0, height, 0});
        // Initialize reads the height from the drag body, so a frame passes after the transform is
        // moved.
        scene.Frame();
        scene.machine().SetState<CatFallState>(CatFallArgument{velocity});
        fallAnimation = scene.animations().CurrentCatAnimation();
        // 150 frames of 0.02 s make up the 3 seconds.
        for (int i = 1; i <= 150; ++i) {
            scene.Frame();
            if (IsLanding(scene.animations().CurrentCatAnimation())) {
                return static_cast<float>(i) * Testing::CatTestScene::FRAME;
            }
        }
        return -1;
    }
    static bool IsLanding(CatAnimation a) {
        return a == CatAnimation::CAT_LANDING || a == CatAnimation::CAT_LANDING_BACK ||
               a == CatAnimation::CAT_LANDING_LEFT || a == CatAnimation::CAT_LANDING_RIGHT;
    }
    // Whether the camera's shake moves it within the next `seconds`.
    bool CameraShakes(float seconds) {
        bool moved = false;
        for (int i = 0; i < static_cast<int>(seconds / Testing::CatTestScene::FRAME); ++i) {
            scene.Frame();
            // Keeps stepping after the first movement, so the call takes its full time whatever it
            // finds.
            moved = moved || scene.stage.Shaker->Offset().Magnitude() > 1e-4f;
        }
        return moved;
    }

    Testing::CatTestScene scene;
    CatAnimation fallAnimation = CatAnimation::IDLE;
};

TEST_F(CatFallStateTest, ALowSlowThrowLandsPlainlyWithDustAndNoShake) {
    // Within all three limits: 0.5 is in the middle range, -1 is slower than -2.5 and the height
    // is not above 1.5.
    const float landed = Throw(1.0f, {0.5f, -1, 0});
    ASSERT_GT(landed, 0.0f);
    EXPECT_EQ(fallAnimation, CatAnimation::SHOCK) << "a low middle fall plays no fall animation";
    EXPECT_EQ(scene.animations().CurrentCatAnimation(), CatAnimation::CAT_LANDING);
    EXPECT_FALSE(scene.cat->DustVFX()->IsEmitting());
    // These 0.2 s also carry the test up to the dust delay; two more frames make 0.24 s, past the
    // 0.23 s landing.
    EXPECT_FALSE(CameraShakes(0.2f));
    EXPECT_TRUE(scene.cat->DustVFX()->IsPlaying());
    EXPECT_EQ(scene.State(), "CatFallState");
    scene.Frames(2);
    EXPECT_EQ(scene.State(), "CatIdleState") << "0.23 s after the landing began";
}

TEST_F(CatFallStateTest, AThrowToTheRightFallsAndLandsToTheRightWithAShake) {
    ASSERT_GT(Throw(1.0f, {3, 0, 0}), 0.0f);
    EXPECT_EQ(fallAnimation, CatAnimation::CAT_FALL_RIGHT);
    EXPECT_EQ(scene.animations().CurrentCatAnimation(), CatAnimation::CAT_LANDING_RIGHT);
    EXPECT_TRUE(CameraShakes(0.4f));
    EXPECT_TRUE(scene.cat->DustVFX()->IsPlaying());
    EXPECT_EQ(scene.State(), "CatFallState");
    // With the 0.4 s above this makes 1.02 s, just past the side landing's 1 s.
    scene.Seconds(0.62f);
    EXPECT_EQ(scene.State(), "CatIdleState") << "1 s after the landing began";
    EXPECT_TRUE(scene.cat->DragRigidbody().IsKinematic());
}

TEST_F(CatFallStateTest, AHighFallIsAFreeFallWithExtraPullAndABackLanding) {
    // The height alone makes it a free fall, since 2 is above 1.5 and the speed is zero.
    const float landed = Throw(2.0f, Vector3::zero);
    ASSERT_GT(landed, 0.0f);
    EXPECT_EQ(fallAnimation, CatAnimation::CAT_FALL_MIDDLE);
    EXPECT_LT(landed, 0.5f) << "gravity alone takes 0.62 s from 2 units";
    EXPECT_EQ(scene.animations().CurrentCatAnimation(), CatAnimation::CAT_LANDING_BACK);
    EXPECT_TRUE(CameraShakes(0.4f));
}

TEST_F(CatFallStateTest, TheFallDirectionFollowsTheHorizontalSpeedBeyondOneUnitPerSecond) {
    const std::vector<std::pair<float, CatDropDirection>> cases{{-1.0f, CatDropDirection::Middle},
                                                                {1.0f, CatDropDirection::Middle},
                                                                {1.01f, CatDropDirection::Right},
                                                                {-1.01f, CatDropDirection::Left}};
    for (const auto& [vx, expected] : cases) {
        // Leaving the fall first gives each case a fresh entry that works out the direction anew.
        scene.machine().SetState<CatIdleState>();
        scene.machine().SetState<CatFallState>(CatFallArgument{Vector3(vx, 0, 0)});
        EXPECT_EQ(static_cast<CatFallState&>(*scene.cat->CurrentState()).Direction(), expected) << vx;
    }
}

TEST_F(CatFallStateTest, TheLandingCatPushesPropsWithinItsReachAwayFromIt) {
    engine::GameObject* left = engine::GameObject::Find("CrateLeft");
    engine::GameObject* right = engine::GameObject::Find("CrateRight");
    left->GetTransform().SetPosition({-1.0f, 0.2f, 0});
    right->GetTransform().SetPosition({2.2f, 0.2f, 0});  // wholly beyond 1.75
    scene.Frame();
    scene.machine().SetState<CatFallState>(CatFallArgument{Vector3::zero});
    // The push comes on entering the fall, not on touching the floor, so one frame is enough.
    scene.Frame();
    EXPECT_LT(left->GetComponent<engine::Rigidbody>()->Velocity().x, -1.0f);
    EXPECT_NEAR(right->GetComponent<engine::Rigidbody>()->Velocity().x, 0.0f, 1e-3f);
}

TEST_F(CatFallStateTest, ACatCaughtAboveTheFloorLandsByForceAfterFiveSecondsBackOnThePath) {
    engine::GameObject& shelf = engine::GameObject::Create("Shelf");
    shelf.GetTransform().SetPosition({0, 0.5f, 0});
    // Resting on the shelf keeps the cat above the floor height of 0.1, so only the timeout can
    // start the landing.
    shelf.AddComponent<engine::BoxCollider>().SetSize({1, 0.2f, 1});
    scene.cat->GetTransform().SetPosition({0, 0.7f, 0});
    scene.Frame();
    scene.machine().SetState<CatFallState>(CatFallArgument{Vector3::zero});
    scene.cat->StateChangeRequest(CatResetStateRequest{true});
    EXPECT_EQ(scene.State(), "CatFallState") << "a falling cat ignores requests";
    scene.Seconds(4.9f);
    EXPECT_FALSE(IsLanding(scene.animations().CurrentCatAnimation()));
    // Takes the total to 5.05 s, just past the timeout.
    scene.Seconds(0.15f);
    EXPECT_EQ(scene.animations().CurrentCatAnimation(), CatAnimation::CAT_LANDING);
    scene.Seconds(0.3f);
    EXPECT_EQ(scene.State(), "CatIdleState");
    // ForceResetPosition brings the cat down from the shelf; a landing begun by the floor check
    // does not call it.
    EXPECT_FLOAT_EQ(scene.cat->GetTransform().Position().y, 0.0f);
}

}  // namespace
}  // namespace game::Cat
