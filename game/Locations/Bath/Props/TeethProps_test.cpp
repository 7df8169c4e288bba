/*
 * Checks the teeth prop by raising the connector service's grab and release events directly and by
 * handing made-up colliders to HandleTouch, so no real drag or collision is needed. Time moves
 * when a test steps the scene, which lets the checks sit just before and just after a delay. The
 * place of the Pivot object tells the two states apart: it is a child of loose teeth and the
 * parent of circling ones.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Locations/Bath/Props/FloorProps_test.h"
#include "game/Locations/Bath/Props/TeethProps.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatStateMachine/States/CatIdleState.h"
#include "game/Player/Cat/CatStateMachine/States/CatMovementState.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"

namespace game::Locations::Bath::Props {
namespace {

class TeethPropsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene runs for half a second before the teeth appear 1.5 above height zero, then two
        // more frames before a test starts.
        scene.Seconds(0.5f);
        teeth = floor.Spawn("PF_Teeth", {}, {5, 1.5f, -3}).GetComponent<TeethProps>();
        scene.Frames(2);
        body = teeth->GetComponent<engine::Rigidbody>();
    }
    Cat::PropsInteraction::IRigidbodyConnectorService& Connector() {
        return *scene.bath->Resolve<Cat::PropsInteraction::IRigidbodyConnectorService>();
    }
    // Reaches the teeth the way a real release does, through the service's event, with the teeth's
    // own body as the argument.
    void Release() { Connector().BodyReleased().Raise(body, false); }
    // The layer name also serves as the object's name; each call leaves another object in the
    // scene.
    engine::Collider& On(const char* layer) {
        engine::GameObject& other = engine::GameObject::Create(layer);
        other.SetLayer(engine::LayerMask::NameToLayer(layer));
        return other.AddComponent<engine::BoxCollider>();
    }
    engine::Collider& CatBody() {
        engine::GameObject& other = engine::GameObject::Create("CatBody");
        other.SetLayer(scene.game.cat.cat->CatLayer());
        return other.AddComponent<engine::BoxCollider>();
    }

    // Must stay above floor, which is built from it: members are constructed in order of
    // declaration.
    Bath::Testing::BathScene scene;
    Props::Testing::FloorProps floor{scene};
    TeethProps* teeth = nullptr;
    engine::Rigidbody* body = nullptr;
};

TEST_F(TeethPropsTest, LetGoTheyWaitASecondStandUpAtHeightZeroAndRunInACircle) {
    // Without this the teeth could fall during the wait, and the height check at 0.9 s would prove
    // nothing.
    body->SetIsKinematic(true);  // held where it was let go
    Release();
    EXPECT_TRUE(teeth->IsMoving());
    scene.Seconds(0.9f);
    EXPECT_GT(teeth->GetTransform().Position().y, 1.0f);
    EXPECT_NE(teeth->GetTransform().Find("Pivot"), nullptr) << "still on the teeth";
    // 1.45 s after the release: the one-second wait and the standing up are both over.
    scene.Seconds(0.55f);
    EXPECT_NEAR(teeth->GetTransform().Position().y, 0, 0.01f);
    engine::Transform* pivot = teeth->GetTransform().Parent();
    ASSERT_NE(pivot, nullptr);
    EXPECT_EQ(pivot->GetGameObject().Name(), "Pivot");
    const float radius = (teeth->GetTransform().Position() - pivot->Position()).Magnitude();
    EXPECT_NEAR(radius, 0.75f, 0.01f);
    const engine::Vector3 before = teeth->GetTransform().Position();
    scene.Seconds(0.25f);  // a quarter turn
    EXPECT_NEAR((teeth->GetTransform().Position() - pivot->Position()).Magnitude(), 0.75f, 0.01f);
    // The chord of a quarter circle is the radius times the root of 2, here about 1.06; the 0.1
    // tolerance leaves room for frame steps.
    EXPECT_NEAR((teeth->GetTransform().Position() - before).Magnitude(), 0.75f * std::sqrt(2.0f), 0.1f);
    EXPECT_TRUE(body->IsKinematic());
}

TEST_F(TeethPropsTest, RunningTeethFlinchTheIdleCatOnceIn3SecondsAndStopAtAWall) {
    Release();
    scene.Seconds(1.5f);
    ASSERT_TRUE(teeth->IsMoving());
    scene.game.cat.machine().SetState<Cat::CatMovementState>();
    teeth->HandleTouch(CatBody());
    EXPECT_FALSE(teeth->OnCoolDown()) << "a walking cat does not flinch";
    scene.game.cat.machine().SetState<Cat::CatIdleState>();
    teeth->HandleTouch(CatBody());
    EXPECT_TRUE(teeth->OnCoolDown());
    scene.Seconds(2.9f);
    EXPECT_TRUE(teeth->OnCoolDown());
    // 3.1 s after the flinch, against 2.9 s at the check before, so the cooldown ends between the
    // two.
    scene.Seconds(0.2f);
    EXPECT_FALSE(teeth->OnCoolDown());
    teeth->HandleTouch(On("EnvironmentCollider"));
    EXPECT_TRUE(teeth->IsMoving());
    teeth->HandleTouch(On("Dragable"));
    EXPECT_FALSE(teeth->IsMoving());
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_EQ(teeth->GetTransform().Find("Pivot") != nullptr, true);
}

TEST_F(TeethPropsTest, AGrabDuringTheStartUpOrALocationLoadLeavesThemLoose) {
    Release();
    scene.Seconds(0.5f);
    Connector().BodyConnected().Raise(body);
    EXPECT_FALSE(teeth->IsMoving());
    // Two seconds after the release, well past the moment an undisturbed start would have begun
    // the circling.
    scene.Seconds(1.5f);
    EXPECT_NE(teeth->GetTransform().Find("Pivot"), nullptr) << "never started circling";
    Release();
    scene.Seconds(1.5f);
    ASSERT_TRUE(teeth->IsMoving());
    scene.game.cat.location->LoadingStarted.Raise({});
    EXPECT_FALSE(teeth->IsMoving());
    EXPECT_NE(teeth->GetTransform().Find("Pivot"), nullptr);
    EXPECT_FALSE(body->IsKinematic());
}

}  // namespace
}  // namespace game::Locations::Bath::Props
