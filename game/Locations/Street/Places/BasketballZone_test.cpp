/*
 * Tests the street's basketball hoop in a small scene, reporting baskets by calling Count()
 * directly instead of throwing a ball through the ring. The fixture places the hoop, opens visits
 * with a click and counts how often a visit reports its end. Time moves only when a test runs
 * frames or seconds, which lets the tests land on either side of the delays that follow a basket
 * or a break. Prize results are read back from the saved flags and from the scene's reward double,
 * which tests with several cases set again before each one.
 */
#include "game/Locations/Street/Places/BasketballZone.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/Locations/Street/IBasketballService.h"
#include "game/Locations/Street/PrizeBox.h"
#include "game/World/CatInteractableObjectsBase/PlaceScene_test.h"

namespace game::CatInteractableObjectsBase {
namespace {

using Testing::PlaceScene;

class BasketballTest : public ::testing::Test {
protected:
    // Derived fixtures pass remote values here because the scene must hold them before the hoop is
    // placed. The two frames let the hoop start before a test touches it.
    explicit BasketballTest(std::map<std::string, std::int32_t> remote = {}) : _scene(std::move(remote)) {
        _zone = _scene.Place("PF_BasketballHoop").GetComponent<BasketballZone>();
        _scene.Frames(2);
    }
    // Opens a visit by the click path and gives its task three frames to get going. A failed
    // ASSERT leaves this helper only, not the calling test. Each call adds one more finish handler
    // and none is removed, so after several visits one end may count more than once; compare
    // _finished with zero, not with an exact number.
    void Enter() {
        _zone->OnClick();
        _scene.Frames(3);
        ASSERT_TRUE(_zone->InVisit());
        _zone->OnInteractionFinished().Add([this](GameStateService::IInteractionZone&) { ++_finished; });
    }
    bool GotPrize() {
        return _scene.saving->GetPackage<bool>(BasketballZone::PRIZE_PREFS_KEY, false)->Item();
    }

    // Declared before the scene, so it is built first and destroyed last, and the log is captured
    // through the scene's whole life.
    engine::LogCapture _log;
    PlaceScene _scene;
    // Not owned: the pointer dangles once a test destroys the hoop's object.
    BasketballZone* _zone = nullptr;
    int _finished = 0;
};

TEST_F(BasketballTest, TheHoopNeverTurnsToTheSameAngleTwiceInARow) {
    engine::Random::InitState(11);
    // The same value _lastRotationIndex starts from, so even the first draw is checked against the
    // entry the hoop stands on.
    int last = 2;
    for (int i = 0; i < 200; ++i) {
        const int index = _zone->NextRotationIndex();
        ASSERT_NE(index, last);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 5);
        last = index;
    }
}

// The prize check reads the counter 500 ms after each basket.
TEST_F(BasketballTest, TheTenthBasketGivesThePrizeUnlessTheObjectiveRestsOrAnotherBasketFollowsAtOnce) {
    struct Case {
        const char* name;
        bool resting;
        int quickBaskets;
        bool prize;
    };
    // In the last row baskets ten and eleven come with no time between them: both delayed checks
    // then read 11, neither reads 10, and no prize falls.
    for (const Case& c : {Case{"the tenth", false, 1, true}, Case{"while resting", true, 1, false},
                          Case{"the tenth and eleventh together", false, 2, false}}) {
        SCOPED_TRACE(c.name);
        _scene.rewards->Resting = c.resting;
        _scene.saving->GetPackage<bool>(BasketballZone::PRIZE_PREFS_KEY, false)->SetItem(false);
        // Starts as true so that a win has to turn it false; without a prize it must stay true.
        _scene.saving->GetPackage<bool>(BasketballZone::PRIZE_OPEN_PREFS_KEY, false)->SetItem(true);
        _finished = 0;
        Enter();
        for (int i = 0; i < 9; ++i) {
            _zone->Count().Forget();
            // Longer than the 500 ms delay, so each basket's check is over before the next basket
            // counts.
            _scene.Seconds(0.6f);
        }
        for (int i = 0; i < c.quickBaskets; ++i) {
            _zone->Count().Forget();
        }
        _scene.Seconds(0.6f);
        // A prize ends the visit and the counter goes back to 0. Otherwise the visit goes on with
        // 9 + 1 = 10 baskets while resting, or 9 + 2 = 11 for the quick pair.
        EXPECT_EQ(_zone->Counter(), c.prize ? 0 : 9 + c.quickBaskets);
        EXPECT_EQ(GotPrize(), c.prize);
        EXPECT_EQ(_scene.saving->GetPackage<bool>(BasketballZone::PRIZE_OPEN_PREFS_KEY, false)->Item(),
                  !c.prize)
            << "a newly won box is unopened";
        EXPECT_EQ(_finished > 0, c.prize) << "the prize ends the visit";
        // A case without a prize leaves its visit running, and the next case could not enter a new
        // one.
        if (_zone->InVisit()) {
            _zone->Exit();
        }
        _scene.Frames(2);
    }
}

TEST_F(BasketballTest, TheCounterOnTheBackboardShowsTheBasketsOfTheVisit) {
    engine::Transform* count = _zone->GetTransform().Find("Hoop/Counter/Count");
    ASSERT_NE(count, nullptr);
    auto* text = count->GetGameObject().GetComponent<engine::ui::Text>();
    auto* canvas = count->Parent()->GetGameObject().GetComponent<engine::ui::Canvas>();
    ASSERT_TRUE(text && canvas);
    EXPECT_EQ(canvas->RenderMode(), engine::ui::CanvasRenderMode::WorldSpace) << "drawn on the hoop";
    EXPECT_EQ(text->GetText(), "0");
    Enter();
    for (int i = 0; i < 3; ++i) {
        _zone->Count().Forget();
        _scene.Seconds(0.6f);
    }
    EXPECT_EQ(text->GetText(), "3");
    _zone->Exit();
    // No frame runs after Exit(), so the reset has to happen inside that call.
    EXPECT_EQ(text->GetText(), "0");
}

// The tenth basket of a visit: the very first prize is the gift whatever the tables say (no draw; the prize
// waits, flagged, for its box); a currency draw shows and grants itself, so the objective rests at once and
// no prize waits.
TEST_F(BasketballTest, TheFirstPrizeIsTheGiftAndACurrencyDrawLeavesNoPrizeWaiting) {
    using ObjectiveRewardSystem::RewardType;
    // The last three fields are the results expected after ten baskets. The first row also has a
    // currency ready to be drawn, so a draw made by mistake would show in the count.
    struct Case {
        const char* name;
        bool used;
        RewardType drawn;
        int draws;
        int marks;
        bool waiting;
    };
    for (const Case& c : {Case{"the first ever", false, RewardType::SoftCurrency, 0, 0, true},
                          Case{"a soft currency draw", true, RewardType::SoftCurrency, 1, 1, false},
                          Case{"a hard currency draw", true, RewardType::HardCurrency, 1, 1, false}}) {
        SCOPED_TRACE(c.name);
        _scene.rewards->Used = c.used;
        _scene.rewards->Next = {c.drawn, nullptr};
        _scene.rewards->Draws = 0;
        _scene.rewards->Marks = 0;
        // All cases share one scene: the first leaves this flag true, while the other two expect
        // it false.
        _scene.saving->GetPackage<bool>(BasketballZone::PRIZE_PREFS_KEY, false)->SetItem(false);
        Enter();
        for (int i = 0; i < 10; ++i) {
            _zone->Count().Forget();
            _scene.Seconds(0.6f);
        }
        EXPECT_EQ(_scene.rewards->Draws, c.draws);
        EXPECT_EQ(_scene.rewards->Marks, c.marks);
        EXPECT_EQ(GotPrize(), c.waiting);
        EXPECT_FALSE(_zone->InVisit()) << "the tenth basket ends the visit";
        _scene.Frames(2);
    }
}

// The box drops in under the hoop, so that it goes with the street when the player leaves (the prize waits,
// flagged, for the next visit) instead of staying over the next location.
TEST_F(BasketballTest, ThePrizeBoxBelongsToTheHoopAndGoesWithIt) {
    // Makes this the first prize, hence the gift with its box; a currency draw would leave no box
    // to look for.
    _scene.rewards->Used = false;
    Enter();
    for (int i = 0; i < 10; ++i) {
        _zone->Count().Forget();
        _scene.Seconds(0.6f);
    }
    ASSERT_TRUE(GotPrize());
    auto* box = _zone->GetComponentInChildren<Locations::Street::PrizeBox>();
    ASSERT_NE(box, nullptr) << "the box is under the hoop";
    // A Ref can still be asked about its object after the destruction, which the raw box pointer
    // cannot.
    engine::Ref<engine::GameObject> boxObject(&box->GetGameObject());
    engine::Object::Destroy(&_zone->GetGameObject());
    _scene.Frames(2);
    EXPECT_FALSE(boxObject.Get());
}

TEST_F(BasketballTest, LeavingRaisesMoodOnlyAfterAThrow) {
    const float before = _scene.needs->Mood->Level().Value();
    Enter();
    _zone->Exit();
    EXPECT_FLOAT_EQ(_scene.needs->Mood->Level().Value(), before);
    Enter();
    // Stands for the throw: it runs the shared service's command, and the zone must learn of it
    // from there. The level in `before` still holds, as the first visit changed nothing.
    _scene.container->Resolve<Locations::Street::IBasketballService>()->SpawnBall().Execute();
    _scene.Frames(2);
    _zone->Exit();
    EXPECT_NEAR(_scene.needs->Mood->Level().Value(), before + BasketballZone::MOOD_DIFF, 1e-5);
}

// With one use allowed per interaction the first basket breaks the hoop, while the session limit
// of 40 stays out of reach.
class BrokenHoopTest : public BasketballTest {
protected:
    BrokenHoopTest()
        : BasketballTest({{"basketballUsagesPerInteraction", 1}, {"basketballUsagesPerSession", 40}}) {}
};

// The repair offer comes 2 s after the hoop breaks, within the visit only.
TEST_F(BrokenHoopTest, TheRepairWaitEndsWithTheVisit) {
    auto basketball = _scene.container->Resolve<Locations::Street::IBasketballService>();
    Enter();
    _zone->Count().Forget();
    _scene.Frames(2);
    ASSERT_TRUE(_zone->IsBroken());
    EXPECT_FALSE(basketball->BasketballActive()) << "play stops at once";
    _scene.Seconds(1.0f);
    _zone->Exit();
    // Brings the time since the break to about 2.5 s, past the 2 s wait, so an offer that outlived
    // the visit would be on screen by now.
    _scene.Seconds(1.5f);
    EXPECT_EQ(_scene.Modal(), nullptr) << "no repair offer after the visit";
    EXPECT_FALSE(basketball->BasketballActive());
}

}  // namespace
}  // namespace game::CatInteractableObjectsBase
