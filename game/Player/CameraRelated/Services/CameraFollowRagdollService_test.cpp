/*
 * Checks how the camera follows a target: speed, borders, the height it keeps, and what stops it.
 * The first two tests use the camera scene with a settable location; the last uses a cat scene,
 * because it needs a real cat that can enter an interaction.
 */
#include "game/Player/CameraRelated/Services/CameraFollowRagdollService.h"

#include <gtest/gtest.h>

#include "game/Player/CameraRelated/Testing/CameraTestScene.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatInteractionRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatResetStateRequest.h"
#include "game/Player/Cat/Testing/CatTestScene.h"

namespace game::CameraRelated::Services {
namespace {

using Testing::CameraTestScene;

class CameraFollowRagdollServiceTest : public ::testing::Test {
protected:
    // One frame first, so the scene's services are running before a test touches them.
    CameraFollowRagdollServiceTest() { scene.Frame(); }

    CameraFollowRagdollService& Follow() { return scene.Get<CameraFollowRagdollService>(); }
    CameraState State() { return scene.Get<ICameraStateService>().CurrentCameraState().Value(); }
    engine::Transform& Target(const engine::Vector3& at) {
        engine::Transform& target = engine::GameObject::Create("Ragdoll").GetTransform();
        target.SetPosition(at);
        return target;
    }

    CameraTestScene scene;
};

TEST_F(CameraFollowRagdollServiceTest, TheCameraClosesOnTheTargetsXAtItsStartHeightWithinTheBorders) {
    struct Case {
        float targetX;
        float expectedX;
    };
    // One target within the borders and one beyond each side. The limit of 9.2 is a border at 10
    // less the offset of 0.8.
    const Case cases[] = {{3.0f, 3.0f}, {50.0f, 9.2f}, {-50.0f, -9.2f}};
    for (const Case& c : cases) {
        // The cases share one scene, so the camera goes back to 0, which the first-step check
        // counts from.
        scene.SetCameraX(0);
        Follow().SetTarget(&Target({c.targetX, 4.0f, 2.0f}));
        EXPECT_EQ(State(), CameraState::FOLLOW_TO_RAGDOLL);
        scene.Frame();
        // Starting from 0, one frame covers k of the way, so x equals the goal times k.
        EXPECT_NEAR(scene.CameraPosition().x, c.expectedX * 4.5f * CameraTestScene::FRAME, 1e-4f)
            << "k = frame time x 4.5 of the way";
        // After 3 seconds about e to the power -13.5 of the way is left, far below the tolerance
        // even for 9.2.
        scene.Seconds(3.0f);
        EXPECT_NEAR(scene.CameraPosition().x, c.expectedX, 1e-3f);
        // The target's height of 4 and depth of 2 must have no effect.
        EXPECT_FLOAT_EQ(scene.CameraPosition().y, 1.0f);
        EXPECT_FLOAT_EQ(scene.CameraPosition().z, -5.0f);
    }
    Follow().SetTarget(nullptr);
    EXPECT_EQ(State(), CameraState::DEFAULT);
}

TEST_F(CameraFollowRagdollServiceTest, ALocationChangeDropsTheTarget) {
    Follow().SetTarget(&Target({3, 1, 0}));
    scene.Frames(5);
    scene.location->Location.SetValue(GameLocations::LocationType::MALL);
    // Dropped as soon as the value changes, with no frame in between.
    EXPECT_EQ(Follow().Target(), nullptr);
    const float x = scene.CameraPosition().x;
    scene.Frames(5);
    EXPECT_FLOAT_EQ(scene.CameraPosition().x, x);
}

TEST(CameraFollowRagdollCatTest, TheCameraDoesNotFollowWhileTheCatIsInAnInteraction) {
    Cat::Testing::CatTestScene scene;
    auto follow = scene.container->Resolve<CameraFollowRagdollService>();
    engine::Transform& camera = engine::Camera::Main()->GetTransform();
    engine::Transform& target = engine::GameObject::Create("Ragdoll").GetTransform();
    target.SetPosition({4, 1, 0});
    scene.cat->StateChangeRequest(Cat::CatInteractionRequest{});
    // Without this state the camera's standing still would have another cause and prove nothing.
    ASSERT_EQ(scene.State(), "CatInteractionState");
    follow->SetTarget(&target);
    const float x = camera.Position().x;
    scene.Frames(10);
    EXPECT_FLOAT_EQ(camera.Position().x, x);

    scene.cat->StateChangeRequest(Cat::CatResetStateRequest{true});
    ASSERT_NE(scene.State(), "CatInteractionState");
    scene.Frames(10);
    // SetTarget is not called again: the target given during the interaction was kept and takes
    // effect now.
    EXPECT_GT(camera.Position().x, x + 0.5f) << "following again";
}

}  // namespace
}  // namespace game::CameraRelated::Services
