#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/Locations/Bath/Props/Fan.h"
#include "game/Locations/Bath/Props/TowelProps.h"
#include "game/Locations/Bath/Props/Ventilation.h"
#include "game/Locations/Bath/Testing_test.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"

namespace game::Locations::Bath::Props {
namespace {

class SmallClickablesTest : public ::testing::Test {
protected:
    engine::GameObject& Spawn(const std::string& key, const engine::Vector3& at) {
        engine::GameObject& root = scene.Spawn(key, at);
        scene.Frames(2);
        return root;
    }
    static void Tap(engine::GameObject& root) {
        root.GetComponent<Cat::PropsInteraction::ClickableObject>()->Click();
    }
    float CatX() const { return scene.game.cat.RootBody().x; }

    Testing::BathScene scene;
};

// The fan starts at full speed (540 degrees a second, ramp 150): switched off it slows to rest in
// 540 / 150 = 3.6 s, switched on it reaches full speed in the same time; a tap during a ramp turns it back
// from the present speed. The blades turn by the speed times the frame time.
TEST_F(SmallClickablesTest, TheFanRampsDownAndUpAtItsChangeSpeed) {
    engine::GameObject& root = Spawn("PF_BathFan", {5.2f, 3.0f, 2.33f});
    auto* fan = root.GetComponent<Fan>();
    EXPECT_FLOAT_EQ(fan->CurrentSpeed(), 540.0f);
    engine::Transform& blades = root.GetTransform().Find("Blades")->GetTransform();
    const float before = blades.LocalEulerAngles().z;
    fan->Step(0.1f);
    EXPECT_NEAR(std::fmod(blades.LocalEulerAngles().z - before + 360.0f, 360.0f), 54.0f, 0.1f);

    Tap(root);
    scene.Seconds(3.5f);
    EXPECT_GT(fan->CurrentSpeed(), 0.0f);
    scene.Seconds(0.12f);
    EXPECT_FLOAT_EQ(fan->CurrentSpeed(), 0.0f) << "at rest after 3.6 s";
    scene.Seconds(1.0f);
    EXPECT_FLOAT_EQ(fan->CurrentSpeed(), 0.0f);
    Tap(root);
    scene.Seconds(1.0f);
    EXPECT_NEAR(fan->CurrentSpeed(), 150.0f, 4.0f);
    Tap(root);
    scene.Seconds(0.5f);
    EXPECT_NEAR(fan->CurrentSpeed(), 75.0f, 4.0f) << "reversed from the present speed";
    Tap(root);
    scene.Seconds(3.7f);
    EXPECT_FLOAT_EQ(fan->CurrentSpeed(), 540.0f) << "never beyond full speed";
}

TEST_F(SmallClickablesTest, EveryTapOnTheTowelSetsItsInteractTrigger) {
    engine::GameObject& root = Spawn("PF_BathTowel", {0.98f, 1.75f, 2.33f});
    auto* animator = root.GetTransform().Find("Cloth")->GetGameObject().GetComponent<engine::Animator>();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    Tap(root);
    scene.Frames(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Interact"));
    scene.Seconds(1.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    Tap(root);
    scene.Frames(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Interact")) << "every tap";
}

// The sideways look follows the cat's x: weight 0 with the cat more than 1 unit left of the eyes, 50 level
// with them, 100 more than 1 unit to their right, linear between.
TEST_F(SmallClickablesTest, TheVentEyesLookTowardTheCat) {
    const float x = CatX();
    struct Case {
        float eyesOffset;
        float weight;
    };
    for (const Case& c : {Case{0.0f, 50.0f}, Case{-2.0f, 100.0f}, Case{2.0f, 0.0f}, Case{-0.5f, 75.0f}}) {
        SCOPED_TRACE(c.eyesOffset);
        engine::GameObject& root = Spawn("PF_VentEyes", {x + c.eyesOffset, 2.5f, 0.0f});
        root.GetComponent<Ventilation>()->Step();
        auto* shapes =
            root.GetTransform().Find("Eyes")->GetGameObject().GetComponent<engine::SkinnedMeshRenderer>();
        const float d = CatX() - (x + c.eyesOffset);
        const float expected = d < -1.0f ? 0.0f : (std::min(d, 1.0f) + 1.0f) * 50.0f;
        EXPECT_NEAR(shapes->GetBlendShapeWeight(Ventilation::EYES_MOVE_KEYSHAPE), expected, 1e-3f);
        EXPECT_NEAR(expected, c.weight, 2.0f);
        engine::Object::Destroy(root);
        scene.Frames(1);
    }
}

// Tapped eyes squeeze (0.1 s) then close (0.3 s) and stay closed while the grille is on screen, however
// long; once the camera has left it, even a little, they open in 0.5 s. A tap on closed eyes does nothing.
TEST_F(SmallClickablesTest, TappedEyesComeBackOnlyOnceTheGrilleIsOffScreen) {
    engine::GameObject& root = Spawn("PF_VentEyes", {CatX(), 2.5f, 0.0f});
    auto* vent = root.GetComponent<Ventilation>();
    auto* shapes =
        root.GetTransform().Find("Eyes")->GetGameObject().GetComponent<engine::SkinnedMeshRenderer>();
    EXPECT_TRUE(vent->FollowsCat());
    Tap(root);
    scene.Seconds(0.1f);
    EXPECT_NEAR(shapes->GetBlendShapeWeight(Ventilation::EYES_SCALE_KEYSHAPE), 100.0f, 1e-3f);
    EXPECT_LT(shapes->GetBlendShapeWeight(Ventilation::EYES_SHOW_HIDE_KEYSHAPE), 10.0f);
    scene.Seconds(0.32f);
    EXPECT_NEAR(shapes->GetBlendShapeWeight(Ventilation::EYES_SHOW_HIDE_KEYSHAPE), 100.0f, 1e-3f);
    Tap(root);
    scene.Seconds(5.0f);
    EXPECT_FALSE(vent->IsVisible()) << "still on screen";
    EXPECT_NEAR(shapes->GetBlendShapeWeight(Ventilation::EYES_SHOW_HIDE_KEYSHAPE), 100.0f, 1e-3f);

    engine::Camera* camera = scene.game.cat.stage.Camera;
    engine::Transform& view = camera->GetTransform();
    const engine::Vector3 home = view.Position();
    // Just far enough for the eyes to leave the left edge of the view.
    float step = 0.0f;
    while (camera->WorldToViewportPoint(root.GetTransform().Find("Eyes")->Position()).x >= 0.0f &&
           step < 20.0f) {
        step += 0.1f;
        view.SetPosition(home + engine::Vector3::right * step);
    }
    scene.Frames(1);
    EXPECT_TRUE(vent->IsVisible());
    EXPECT_FLOAT_EQ(shapes->GetBlendShapeWeight(Ventilation::EYES_SCALE_KEYSHAPE), 0.0f) << "at once";
    view.SetPosition(home);
    scene.Seconds(0.25f);
    EXPECT_GT(shapes->GetBlendShapeWeight(Ventilation::EYES_SHOW_HIDE_KEYSHAPE), 1.0f);
    scene.Seconds(0.3f);
    EXPECT_NEAR(shapes->GetBlendShapeWeight(Ventilation::EYES_SHOW_HIDE_KEYSHAPE), 0.0f, 1e-3f) << "open";
    Tap(root);
    scene.Seconds(0.5f);
    EXPECT_FALSE(vent->IsVisible()) << "taps hide them again";
}

}  // namespace
}  // namespace game::Locations::Bath::Props
