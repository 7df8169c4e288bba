// The street's shipped ladder over the real cat and the cat interaction service, with the old man's saved
// flag and commands.

#include "game/Locations/Street/Places/Ladder.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Locations/Street/OldMan/OldManService.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/World/CatInteractableObjectsBase/PlaceScene_test.h"

namespace game::CatInteractableObjectsBase {
namespace {

using Cat::CatAnimation;
using Locations::Street::OldMan::OldManService;
using Testing::PlaceScene;

// The ladder is placed by each test, not by a constructor, because the opened flag must be chosen
// before the ladder starts.
class LadderTest : public ::testing::Test {
protected:
    // The ladder placed on the street, started, with the old man's rage counted.
    void Place(bool openedBefore) {
        // Written before the template is spawned, since Start reads the flag once to decide
        // whether to lower the ladder.
        scene.saving->GetPackage<bool>(OldManService::LADDER_OPENED, false)->SetItem(openedBefore);
        engine::GameObject& root = scene.Place("PF_Ladder");
        root.GetTransform().SetPosition({-4.5f, 0.0f, 2.0f});
        ladder = root.GetComponent<Ladder>();
        moving = root.GetTransform().Find("Ladder");
        lowered = root.GetTransform().Find("LoweredPoint");
        clickable = moving->GetGameObject().GetComponent<Cat::PropsInteraction::ClickableObject>();
        animator = moving->Find("Model")->GetGameObject().GetComponent<engine::Animator>();
        // A second subscriber beside the ladder's own, so rages counts executions of the command
        // and not the ladder's reaction to them.
        rage = oldMan().RageInteraction().AsObservable().Subscribe([this](engine::Unit) { ++rages; });
        scene.Frames(2);
        // Taken after two frames, so it is the resting height only for a closed ladder; an opened
        // one is already moving by then.
        raisedY = moving->Position().y;
    }
    OldManService& oldMan() { return *scene.container->Resolve<OldManService>(); }
    bool Shaking() { return animator->GetCurrentAnimatorStateInfo(0).IsName("Shake"); }

    PlaceScene scene;
    Ladder* ladder = nullptr;
    engine::Transform* moving = nullptr;
    engine::Transform* lowered = nullptr;
    Cat::PropsInteraction::ClickableObject* clickable = nullptr;
    engine::Animator* animator = nullptr;
    // Declared after the scene, so it is released before the scene that holds the service.
    std::shared_ptr<engine::IDisposable> rage;
    int rages = 0;
    float raisedY = 0;
};

TEST_F(LadderTest, WhileClosedATapOrADroppedCatMakesTheOldManRageTheLadderShakeAndTheCatRefuse) {
    Place(false);
    // Without a clear gap between the two heights, the later check that the ladder stays up would
    // prove nothing.
    ASSERT_GT(raisedY, lowered->Position().y + 0.5f);
    for (const bool byTap : {true, false}) {
        SCOPED_TRACE(byTap ? "tapped" : "cat dropped on it");
        // Cleared in each round, so the count of one refusal belongs to this touch alone.
        scene.animations->Played.clear();
        const int before = rages;
        if (byTap) {
            clickable->Click();
        } else {
            ladder->Interact();
        }
        // Checked before a frame has run: the command reaches its subscribers inside the touch
        // itself.
        EXPECT_EQ(rages, before + 1);
        scene.Frames(3);
        EXPECT_TRUE(Shaking());
        EXPECT_EQ(scene.animations->Count(CatAnimation::NEGATIVE_FEEDBACK), 1);
        // Long enough for the shake to end, and longer than the 0.55 s descent, so a wrongly
        // started lowering would be seen.
        scene.Seconds(1.5f);
        EXPECT_FALSE(Shaking());
        EXPECT_FLOAT_EQ(moving->Position().y, raisedY) << "it stays up";
    }
    EXPECT_EQ(scene.activity->Asks, 0) << "the ladder asks for no activity";
}

TEST_F(LadderTest, OpenedInAnEarlierRunItIsLoweredIn055SecondsAtStartAndTouchingItDoesNothing) {
    Place(true);
    // Less than half of the 0.55 s, and the in-back ease moves the wrong way at first, so the
    // ladder must still be high.
    scene.Seconds(0.25f);
    EXPECT_GT(moving->Position().y, lowered->Position().y + 0.1f) << "still on its way down";
    // Together 0.25 + 0.35 = 0.6 s, just past the 0.55 s of the tween.
    scene.Seconds(0.35f);
    EXPECT_NEAR(moving->Position().y, lowered->Position().y, 1e-4f);
    EXPECT_FALSE(ladder->MoveTween().IsActive());

    clickable->Click();
    ladder->Interact();
    scene.Frames(3);
    EXPECT_EQ(rages, 0);
    EXPECT_FALSE(Shaking());
    EXPECT_TRUE(scene.animations->Played.empty());
}

TEST_F(LadderTest, TheOldManOpeningTheLadderLowersIt) {
    Place(false);
    // The flag was false at start, so only this command can have lowered the ladder.
    oldMan().MoveLadder().Execute();
    scene.Seconds(0.6f);
    EXPECT_NEAR(moving->Position().y, lowered->Position().y, 1e-4f);
}

TEST_F(LadderTest, ADestroyedLadderNoLongerAnswersTheOldMan) {
    Place(false);
    engine::Object::Destroy(ladder->GetGameObject());
    scene.Frame();
    // A subscription left behind would call into the destroyed ladder here; the cat's refusal
    // would be its visible trace.
    oldMan().RageInteraction().Execute();
    oldMan().MoveLadder().Execute();
    scene.Frames(3);
    EXPECT_TRUE(scene.animations->Played.empty());
}

}  // namespace
}  // namespace game::CatInteractableObjectsBase
