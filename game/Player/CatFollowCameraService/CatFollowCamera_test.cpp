/*
 * Runs the follow component on a cat in a test scene: a test moves the camera, lets frames pass,
 * and reads the component's flags, the animator's parameters and the cat's position. Walks go
 * through their real phases, so tests first wait until the start animation is over before they
 * look at steering. Several tests loop up to a frame limit, and the checks after the loop tell
 * whether the awaited phase was reached. Weapon mode has its own fixture, which replaces the
 * component with one that gets a fake service.
 */
#include "game/Player/CatFollowCameraService/CatFollowCamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Data/IWeaponService.h"
#include "game/Player/Cat/CatStateMachine/CatStateMachine.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatInteractionRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatResetStateRequest.h"
#include "game/Player/Cat/CatStateMachine/States/CatCustomizationState.h"
#include "game/Player/Cat/CatStateMachine/States/CatFinishMovementState.h"
#include "game/Player/Cat/CatStateMachine/States/CatIdleState.h"
#include "game/Player/Cat/Testing/CatTestScene.h"
#include "game/World/GameLocations/LocationObjectsProvider.h"

namespace game::CatFollowCameraService {
namespace {

using engine::Vector3;

// Tests write to the property directly, and the component sees it through the read-only interface.
class FakeWeapons final : public Weapons::IWeaponService {
public:
    const engine::IReadOnlyReactiveProperty<bool>& IsWeaponActive() const override {
        return active.AsReadOnly();
    }
    engine::ReactiveProperty<bool> active{false};
};

// The real cat on the test stage; with no interest zones in view the walk's target is the x the camera
// looks at, unless a needs point is given (the target before any zone set is registered).
class CatFollowCameraTest : public ::testing::Test {
protected:
    CatFollowCameraTest() { scene.Frame(); }

    // Looked up anew on each call, so it also finds the component that the weapon fixture puts in
    // place of the first.
    CatFollowCamera& Follow() const { return *scene.cat->GetComponent<CatFollowCamera>(); }
    engine::Animator& Animator() const {
        return *scene.cat->GetTransform().Find("Animated")->GetComponent<engine::Animator>();
    }
    // Only x matters to the follow logic, so the camera's height and depth are kept.
    void CameraTo(float x) const {
        engine::Transform& camera = scene.stage.Camera->GetTransform();
        camera.SetPosition({x, camera.Position().y, camera.Position().z});
    }
    float CatX() const { return scene.cat->GetTransform().Position().x; }
    // Each call builds a new location root and makes its provider the current one, so a later call
    // replaces the earlier target.
    void NeedsPointAt(float x) {
        engine::GameObject& root = engine::GameObject::Create("Location");
        provider = &root.AddComponent<GameLocations::LocationObjectsProvider>();
        engine::GameObject& point = engine::GameObject::Create("Needs", &root.GetTransform());
        point.GetTransform().SetPosition({x, 0, 0});
        provider->CatNeedsPoint = &point.GetTransform();
        scene.location->ObjectsProvider = provider;
    }
    // Frames until the cat is idle and no walk runs (at most `seconds`).
    void UntilWalkEnds(float seconds) {
        // Reaching the limit is not a failure here, so callers check the state afterwards. A frame
        // runs before the first check, which gives a walk that is due the chance to start.
        for (int i = 0; i < static_cast<int>(seconds / Cat::Testing::CatTestScene::FRAME); ++i) {
            scene.Frame();
            if (!Follow().IsMoving() && scene.State() == "CatIdleState") {
                return;
            }
        }
    }

    Cat::Testing::CatTestScene scene;
    GameLocations::LocationObjectsProvider* provider = nullptr;
};

// Checks both sides of the threshold: at 2.99 the cat stays idle, and at 3 the distance of 0 - 3 =
// -3 is just enough for a walk to the right.
TEST_F(CatFollowCameraTest, AWalkStartsWhenTheCameraIsThreeUnitsAwayAndWaitsForTheTurnIn) {
    CameraTo(2.99f);
    scene.Frame();
    EXPECT_EQ(scene.State(), "CatIdleState");
    EXPECT_FALSE(Follow().IsMoving());

    CameraTo(3.0f);
    scene.Frame();
    EXPECT_EQ(scene.State(), "CatMovementState");
    EXPECT_TRUE(Follow().IsMoving());
    EXPECT_TRUE(Follow().IsStopping()) << "no steering during the turn-in";
    EXPECT_EQ(Follow().CurrentMoveDirection(), MoveDirection::RIGHT);
    EXPECT_FALSE(Animator().GetBool("MoveDirection")) << "true only for a walk to the left";
    EXPECT_EQ(Animator().GetInteger("StopVariant"), 1);

    scene.Seconds(0.46f);
    EXPECT_FLOAT_EQ(CatX(), 0.0f) << "the cat stands during the start animation";
    // The object looks against the walk, so a walk toward +x gives a yaw of 270 and not 90.
    EXPECT_NEAR(scene.cat->GetTransform().EulerAngles().y, 270.0f, 1.0f) << "turned along the path";
    scene.Seconds(0.1f);
    EXPECT_FALSE(Follow().IsStopping());
    scene.Frame();
    EXPECT_GT(CatX(), 0.0f);
}

TEST_F(CatFollowCameraTest, AWalkSlowsDownOnArrivalGlidesOntoTheTargetAndTurnsBack) {
    CameraTo(3.0f);
    // Gets through the start animation first. The loop below ends when IsStopping() is set, so
    // without this it would not run at all, and nearTarget would keep its 1 and fail.
    scene.Frames(28);
    float peak = 0.0f;
    float nearTarget = 1.0f;
    for (int i = 0; i < 2000 && Follow().IsMoving() && !Follow().IsStopping(); ++i) {
        scene.Frame();
        peak = std::max(peak, Follow().NormalizedMoveSpeed());
        // At 0.3 units the wanted speed is 0.04 + 0.1 * 0.08 = 0.048, or 0.4 of the maximum, which
        // is why less than 0.5 is expected. The frame that stops the cat resets the speed to 0 and
        // must not count.
        if (std::abs(CatX() - 3.0f) < 0.3f && Follow().NormalizedMoveSpeed() > 0.0f) {
            nearTarget = std::min(nearTarget, Follow().NormalizedMoveSpeed());
        }
        EXPECT_NEAR(Animator().GetFloat("MoveSpeed"), Follow().NormalizedMoveSpeed() * 1.3f, 1e-5f);
    }
    // The walk starts 3 units from the target, at the edge of the arrival radius, so it slows down
    // before it could become a run.
    EXPECT_LE(peak, 0.9f);
    EXPECT_LT(nearTarget, 0.5f) << "slower near the target";
    EXPECT_FALSE(Animator().GetBool("StopFromRun"));
    EXPECT_TRUE(Animator().GetBool("MoveDirection")) << "the stop takes the opposite flag of the start";
    EXPECT_EQ(Follow().MoveVelocity(), Vector3::zero);

    // Just longer than the glide of 0.4 seconds.
    scene.Seconds(0.42f);
    EXPECT_NEAR(CatX(), 3.0f, 1e-3f) << "the 0.4 s glide ends on the target";
    UntilWalkEnds(1.0f);
    EXPECT_EQ(scene.State(), "CatIdleState");
    EXPECT_FALSE(Follow().IsMoving());
    EXPECT_NEAR(scene.cat->GetTransform().EulerAngles().y, 0.0f, 1.0f) << "facing the player again";
}

TEST_F(CatFollowCameraTest, ATargetBeyondTheCameraStopsTheCatNearItWithoutAGlide) {
    struct Case {
        const char* name;
        float camera;
        float target;
        float stopFrom;  // the cat stops within [stopFrom, stopTo)
        float stopTo;
    };
    // A walk to the right goes on until the cat is 0.1 past the camera; one to the left until it is less
    // than 0.1 right of it.
    const std::vector<Case> cases = {
        {"to the right", 3.0f, 6.0f, 3.1f, 3.3f},
        {"to the left", -3.0f, -6.0f, -3.1f, -2.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one scene, so the cat and the camera go back to 0 before the next target
        // is set.
        scene.cat->GetTransform().SetPosition(Vector3::zero);
        CameraTo(0.0f);
        scene.Frame();
        NeedsPointAt(c.target);
        CameraTo(c.camera);
        // Both flags are also set during the start animation, when the cat still stands at 0. The
        // distance of more than 1 tells the stop from that.
        for (int i = 0;
             i < 2000 && !(Follow().IsMoving() && Follow().IsStopping() && std::abs(CatX()) > 1.0f); ++i) {
            scene.Frame();
        }
        EXPECT_GE(CatX(), c.stopFrom);
        EXPECT_LT(CatX(), c.stopTo);
        const float stoppedAt = CatX();
        // As long as a glide would take, so one toward the target at 6 or -6 would show in the
        // position.
        scene.Seconds(0.4f);
        EXPECT_FLOAT_EQ(CatX(), stoppedAt) << "no glide onto the target";
        UntilWalkEnds(1.0f);
        EXPECT_EQ(scene.State(), "CatIdleState");
    }
}

TEST_F(CatFollowCameraTest, AWalkThatReachesARunKeepsItsSpeedAndStopsFromTheRun) {
    // Twelve units leave room to get above 0.9 of the maximum speed before the arrival radius of 3
    // begins.
    CameraTo(12.0f);
    bool ran = false;
    bool stopFromRunSeen = false;
    // In the first pass the cat is still idle and no walk runs, so without i < 5 the loop would
    // end before it began.
    for (int i = 0; i < 3000 && (Follow().IsMoving() || scene.State() != "CatIdleState" || i < 5); ++i) {
        scene.Frame();
        ran = ran || Follow().StopFromRun();
        // A cat that had not run would want 0.04 + 1 / 3 * 0.08 = 0.067 at one unit from the
        // target, about 0.56 of the maximum.
        if (ran && std::abs(CatX() - 12.0f) < 1.0f && !Follow().IsStopping()) {
            EXPECT_GT(Follow().NormalizedMoveSpeed(), 0.9f) << "no slowing down near the target";
        }
        // The component clears its own flag when it stops, so the value handed to the animator is
        // watched frame by frame.
        stopFromRunSeen = stopFromRunSeen || Animator().GetBool("StopFromRun");
    }
    EXPECT_TRUE(ran);
    EXPECT_TRUE(stopFromRunSeen);
    EXPECT_EQ(scene.State(), "CatIdleState");
    EXPECT_FALSE(Follow().StopFromRun()) << "reset for the next walk";
}

TEST_F(CatFollowCameraTest, TwoWalksInARowUseBothStopVariants) {
    CameraTo(3.0f);
    scene.Frame();
    EXPECT_EQ(Follow().StopAnimationVariant(), 1);
    UntilWalkEnds(10.0f);
    ASSERT_EQ(scene.State(), "CatIdleState");
    // The glide has left the cat at 3, so a camera at 0 makes the distance exactly the 3 units a
    // walk needs.
    CameraTo(0.0f);
    scene.Frame();
    EXPECT_EQ(Follow().CurrentMoveDirection(), MoveDirection::LEFT);
    EXPECT_TRUE(Animator().GetBool("MoveDirection"));
    EXPECT_EQ(Follow().StopAnimationVariant(), 0);
    EXPECT_EQ(Animator().GetInteger("StopVariant"), 0);
}

TEST_F(CatFollowCameraTest, AnInteractionOrALocationChangeClearsTheWalkWithoutAnimation) {
    CameraTo(3.0f);
    // Long enough for the start animation to end, so the interaction meets a cat that is being
    // steered.
    scene.Seconds(0.8f);
    ASSERT_TRUE(Follow().IsMoving());
    scene.cat->StateChangeRequest(Cat::CatInteractionRequest{});
    EXPECT_EQ(scene.State(), "CatInteractionState");
    EXPECT_FALSE(Follow().IsMoving());
    EXPECT_EQ(Follow().MoveVelocity(), Vector3::zero);
    EXPECT_EQ(scene.cat->GetTransform().EulerAngles(), Vector3::zero);
    const float x = CatX();
    // A glide or a further step would show up in this half second.
    scene.Seconds(0.5f);
    EXPECT_FLOAT_EQ(CatX(), x);
}

TEST_F(CatFollowCameraTest, StatesThatCutAWalkShortStopItTheirOwnWay) {
    struct Case {
        const char* name;
        std::function<void(Cat::Testing::CatTestScene&)> cut;
        // Customisation keeps the walk flag set, because the stop animation still has to play out.
        bool stillMoving;         // right after the cut
        float xAfterHalfASecond;  // negative: where the cut left the cat
    };
    const std::vector<Case> cases = {
        {"finish movement: the cat jumps onto the target",
         [](Cat::Testing::CatTestScene& s) { s.machine().SetState<Cat::CatFinishMovementState>(); }, false,
         3.0f},
        {"customisation: the cat glides onto the target and plays its stop",
         [](Cat::Testing::CatTestScene& s) { s.machine().SetState<Cat::CatCustomizationState>(); }, true,
         3.0f},
        {"a location change: the walk is dropped where the cat is",
         [](Cat::Testing::CatTestScene& s) {
             s.location->Location.SetValue(GameLocations::LocationType::MALL);
         },
         false, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.cat->GetTransform().SetPosition(Vector3::zero);
        scene.cat->GetTransform().SetEulerAngles(Vector3::zero);
        // The case before may have left the cat in another state, and a walk starts only from
        // idle.
        scene.machine().SetState<Cat::CatIdleState>();
        CameraTo(0.0f);
        scene.Frame();
        CameraTo(3.0f);
        scene.Seconds(0.8f);
        ASSERT_TRUE(Follow().IsMoving());
        ASSERT_FALSE(Follow().IsStopping());
        // The cut has to come well before the target at 3. Otherwise a cat that jumps or glides
        // there could not be told from one that stays where it was.
        const float cutAt = CatX();
        ASSERT_GT(cutAt, 0.0f);
        ASSERT_LT(cutAt, 2.5f);

        c.cut(scene);
        EXPECT_EQ(Follow().IsMoving(), c.stillMoving);
        if (!c.stillMoving) {
            EXPECT_EQ(scene.cat->GetTransform().EulerAngles().y, 0.0f) << "no turned cat left behind";
        }
        // Covers the glide of 0.4 seconds in the customisation case.
        scene.Seconds(0.5f);
        EXPECT_NEAR(CatX(), c.xAfterHalfASecond < 0.0f ? cutAt : c.xAfterHalfASecond, 1e-3f);
        // Undoes the location change, so that it does not outlast its case.
        scene.location->Location.SetValue(GameLocations::LocationType::STREET);
    }
}

// A follow component with a weapon service in place of the template's one.
class CatFollowCameraWeaponTest : public CatFollowCameraTest {
protected:
    CatFollowCameraWeaponTest() {
        // The frame after the destruction lets the old component go before the new one is added.
        // Otherwise two of them could drive the same cat, and Follow() could return the wrong one.
        engine::Object::Destroy(Follow());
        scene.Frame();
        scene.container->InstantiateComponent<CatFollowCamera>(scene.cat->GetGameObject(), weapons);
        scene.Frame();
    }
    // Members are set up before the constructor's body runs, so the service exists when it is
    // passed to the new component.
    std::shared_ptr<FakeWeapons> weapons = std::make_shared<FakeWeapons>();
};

TEST_F(CatFollowCameraWeaponTest, WeaponModeMidWalkPutsTheCatOnTheTargetAndSuspendsTheWalks) {
    CameraTo(3.0f);
    scene.Seconds(0.8f);
    ASSERT_TRUE(Follow().IsMoving());
    ASSERT_GT(CatX(), 0.0f);
    ASSERT_LT(CatX(), 2.5f);

    // The component reacts within this call, so the checks follow without a frame in between.
    weapons->active.SetValue(true);
    EXPECT_FALSE(Follow().IsMoving());
    EXPECT_NEAR(CatX(), 3.0f, 1e-3f);
    EXPECT_EQ(scene.cat->GetTransform().EulerAngles(), Vector3::zero);
    EXPECT_EQ(scene.State(), "CatMovementState") << "weapon mode itself takes the cat from here";

    // Back to idle, and with the camera 6 units from the cat, weapon mode is the one thing left
    // that holds the walk back.
    scene.cat->StateChangeRequest(Cat::CatResetStateRequest{});
    CameraTo(-3.0f);
    scene.Seconds(0.5f);
    EXPECT_FALSE(Follow().IsMoving()) << "no walk while weapon mode lasts";
    // The component does nothing on this change itself; the next frame's tick finds the mode off
    // and starts the walk that is due.
    weapons->active.SetValue(false);
    scene.Frame();
    EXPECT_TRUE(Follow().IsMoving());
}

TEST_F(CatFollowCameraTest, ATiredCatCoversASixthOfTheDistancePerFrame) {
    // Measures one frame of a fresh walk from 0, so that both runs are compared at the same point
    // of their acceleration.
    auto firstStep = [this](bool tired) {
        Follow().SetSpeedMultiplier(tired);
        scene.cat->GetTransform().SetPosition(Vector3::zero);
        CameraTo(3.0f);
        // The flags are equal before the walk (both clear) and during the start animation (both
        // set). They differ once steering begins.
        for (int i = 0; i < 100 && Follow().IsStopping() == Follow().IsMoving(); ++i) {
            scene.Frame();
        }
        const float before = CatX();
        scene.Frame();
        const float step = CatX() - before;
        // The interaction ends the walk and clears its velocity, and the reset makes the cat idle
        // again, so the second run starts like the first.
        scene.cat->StateChangeRequest(Cat::CatInteractionRequest{});
        scene.cat->StateChangeRequest(Cat::CatResetStateRequest{});
        CameraTo(0.0f);
        scene.Frame();
        return step;
    };
    const float rested = firstStep(false);
    const float tired = firstStep(true);
    ASSERT_GT(rested, 0.0f);
    // The speeds are 60 and 10, so six tired steps make one rested step, within a thousandth of
    // its length.
    EXPECT_NEAR(tired * 6.0f, rested, rested * 1e-3f);
}

}  // namespace
}  // namespace game::CatFollowCameraService
