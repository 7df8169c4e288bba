/*
 * Checks the base of breakable cat rides through a minimal ride in a test scene: refusals of the
 * cat, usage limits, the saved broken flag, the repair countdown and the paid repair window.
 * BreakableTest places the ride and runs one frame, so the flag or a stored timer that the ride
 * reads at its start has to be written before MakeRide. Remote limits go in earlier still, through
 * the fixture's constructor. The tests then set the scene's activity, currency and timers by hand
 * and read the results back.
 */
#include "game/World/CatInteractableObjectsBase/BreakableCatInteractableObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Hud/UI/Root/Screens/ShopScreen/ShopScreen.h"
#include "game/World/CatInteractableObjectsBase/PlaceScene_test.h"

namespace game::CatInteractableObjectsBase {
namespace {

using BreakableObjectsService::BreakableObjectType;
using Core::Services::RemoteConfig::RemoteKeys;
using Testing::PlaceScene;

// A ride on the hoop's keys that records what the base asks of it.
class TestRide final : public BreakableCatInteractableObject {
    ENGINE_COMPONENT(TestRide)
public:
    BreakableObjectType BreakableType() const override { return BreakableObjectType::Basketball; }
    const LimitKey& UsagesPerSessionKey() const override { return RemoteKeys::BasketballUsagesPerSession; }
    const LimitKey& UsagesPerInteractionKey() const override {
        return RemoteKeys::BasketballUsagesPerInteraction;
    }
    const LimitKey& RepairPriceKey() const override { return RemoteKeys::BasketballRepairPrice; }
    std::string RepairTimerKey() const override { return "basketballRepairTimer"; }
    // Each call stores the broken state of that moment, so Views holds the whole sequence of view
    // updates: {true, false} means a ride that began broken and was repaired.
    void UpdateView() override { Views.push_back(IsBroken()); }
    void Interact() override { ++Interacts; }
    // Forwards the base's coroutine, leaving the caller to hold the task and step the frames it
    // waits for.
    engine::Task<bool> Rollback() { return CheckPossibilityInteractAndCatRollback(); }

    std::vector<bool> Views;
    int Interacts = 0;
};

// The "Fix" reference points at the child object's particle system. With _playOnAwake off it stays
// still until code plays it, so IsPlaying tells a repair with particles from one without.
constexpr const char* RIDE = R"({"name": "Ride", "components": [
    {"type": "TestRide", "fields": {"_activityType": "Play", "_fixParticles": {"ref": "Fix", "component": "ParticleSystem"}}}],
  "children": [{"name": "Fix", "components": [{"type": "ParticleSystem", "fields": {"_playOnAwake": false}}]}]})";

class BreakableTest : public ::testing::Test {
protected:
    explicit BreakableTest(std::map<std::string, std::int32_t> remote = {}) : _scene(std::move(remote)) {
        // The fixture is built anew for each test, but the type is registered once per process:
        // the static initialiser runs a single time, and the comma expression gives the bool its
        // value.
        static const bool registered = (engine::ComponentRegistry::Register<TestRide>(), true);
        (void)registered;
    }
    TestRide& MakeRide() {
        engine::GameObject& object = _scene.Place(UI::Testing::TemplateFromJson("Ride", RIDE));
        // The frame lets the ride's start run, which reads the saved flag and timer and makes the
        // first UpdateView call.
        _scene.Frame();
        return *object.GetComponent<TestRide>();
    }
    std::shared_ptr<Core::Services::Saving::ISaveContainer<bool>> BrokenFlag() {
        // The key joins the prefix and the breakable type. Tests write through Item() before
        // MakeRide and read it afterwards, so this has to be the same stored value the ride uses.
        return _scene.saving->GetPackage<bool>("IS_BROKEN_PREFIX_KEY/Basketball", false);
    }
    engine::ParticleSystem& Fix(TestRide& ride) {
        return *ride.GetTransform().Find("Fix")->GetGameObject().GetComponent<engine::ParticleSystem>();
    }

    // Declared before the scene, so the capture exists while the scene is built and is still there
    // while it is torn down, members being destroyed in reverse order.
    engine::LogCapture _log;
    PlaceScene _scene;
};

TEST_F(BreakableTest, TheCheckAsksTheNeedsAndShakesOncePerRefusal) {
    TestRide& ride = MakeRide();
    EXPECT_TRUE(ride.CheckPossibilityInteraction());
    EXPECT_EQ(_scene.animations->Count(Cat::CatAnimation::NEGATIVE_FEEDBACK), 0);

    _scene.activity->Refuse = true;
    // A refused check shakes the cat at once, with no frame in between: the count goes from 0 to
    // 1.
    EXPECT_FALSE(ride.CheckPossibilityInteraction());
    EXPECT_EQ(_scene.animations->Count(Cat::CatAnimation::NEGATIVE_FEEDBACK), 1);

    ride.SetActivityType(Properties::ActivityType::None);  // None is never refused
    EXPECT_TRUE(ride.CheckPossibilityInteraction());
    // An allowed drop has nothing to wait for, so the task is complete on return and the count
    // stays at the 1 from the refusal above.
    engine::Task<bool> drop = ride.Rollback();
    ASSERT_TRUE(drop.IsCompleted());
    EXPECT_TRUE(drop.Result());
    EXPECT_EQ(_scene.animations->Count(Cat::CatAnimation::NEGATIVE_FEEDBACK), 1);
}

TEST_F(BreakableTest, ARefusedDropSinksTheCatToTheGroundInARollbackThenShakesOnce) {
    TestRide& ride = MakeRide();
    _scene.activity->Refuse = true;
    for (const float height : {2.0f, 0.0f}) {
        engine::Transform& cat = _scene.gameplay.cat.cat->GetTransform();
        cat.SetPosition({1.0f, height, 0.0f});
        // The count runs on across both heights, so each pass compares with its own starting
        // value: 0 for the first, 1 for the second.
        const int shakes = _scene.animations->Count(Cat::CatAnimation::NEGATIVE_FEEDBACK);
        engine::Task<bool> drop = ride.Rollback();
        _scene.Frames(8);  // 0.16 s: still sinking, even from the ground
        EXPECT_FALSE(drop.IsCompleted()) << height;
        EXPECT_EQ(_scene.animations->Count(Cat::CatAnimation::NEGATIVE_FEEDBACK), shakes);
        // Three more frames of 0.02 s bring the total to 0.22 s, so the sinking must end after
        // 0.16 s and by 0.22 s. A change to its duration has to stay in that window or move these
        // frame counts.
        _scene.Frames(3);
        ASSERT_TRUE(drop.IsCompleted()) << height;
        EXPECT_FALSE(drop.Result());
        EXPECT_NEAR(cat.Position().y, 0.0f, 1e-4f);
        EXPECT_EQ(_scene.animations->Count(Cat::CatAnimation::NEGATIVE_FEEDBACK), shakes + 1);
    }
}

struct LimitCase {
    const char* name;
    int perInteraction;
    int perSession;
    int visits;  // visits of `usesPerVisit` uses each, the interaction count reset between them
    int usesPerVisit;
    // The use after these is the one that breaks the ride, so 19 stands for a break on the 20th.
    int intactUses;  // uses after which the ride is still intact
};

class BreakableLimitsTest : public BreakableTest, public ::testing::WithParamInterface<LimitCase> {
protected:
    // The limits have to be among the remote values before the scene is built, hence the base
    // constructor. GetParam can be read this early because gtest sets the parameter before it
    // constructs the fixture.
    BreakableLimitsTest()
        : BreakableTest({{"basketballUsagesPerInteraction", GetParam().perInteraction},
                         {"basketballUsagesPerSession", GetParam().perSession}}) {}
};

TEST_P(BreakableLimitsTest, BreaksAtTheLimitAndThenCountsNothing) {
    const LimitCase& c = GetParam();
    TestRide& ride = MakeRide();
    int uses = 0;
    // Both loops stop at the break, so uses ends as the number of the breaking use; visits and
    // usesPerVisit only need to leave room for it.
    for (int visit = 0; visit < c.visits && !ride.IsBroken(); ++visit) {
        for (int i = 0; i < c.usesPerVisit && !ride.IsBroken(); ++i) {
            ride.Use();
            ++uses;
            EXPECT_EQ(ride.IsBroken(), uses > c.intactUses) << c.name << " use " << uses;
        }
        // Without the reset the 41-use case would break early: at 10 uses a visit, the second
        // visit would end on the interaction limit of 20. The session count is not reset here and
        // goes on to 41.
        ride.ResetInteractionUsage();
    }
    ASSERT_TRUE(ride.IsBroken()) << c.name;
    EXPECT_EQ(uses, c.intactUses + 1) << c.name;
    EXPECT_TRUE(BrokenFlag()->Item());
    EXPECT_EQ(ride.Views.back(), true);
    EXPECT_TRUE(_scene.timers->Has("basketballRepairTimer"));
    // Read after the break, so the comparison shows that the extra use adds nothing, whatever the
    // count stands at.
    const int session = _scene.counts().GetSessionUsagesCount(BreakableObjectType::Basketball);
    ride.Use();  // a broken ride counts nothing
    EXPECT_EQ(_scene.counts().GetSessionUsagesCount(BreakableObjectType::Basketball), session);
}

// The two limits break differently: the interaction limit on reaching it, the session limit on
// passing it. With 20 and 40, a single visit breaks on use 20, while visits of 10 stay intact
// through 40 uses and break on the first use of the fifth visit. With either limit at 0 the first
// use breaks the ride, so 0 does not mean unlimited.
INSTANTIATE_TEST_SUITE_P(Limits, BreakableLimitsTest,
                         ::testing::Values(LimitCase{"20th of a visit", 20, 40, 1, 30, 19},
                                           LimitCase{"41st of a run", 20, 40, 10, 10, 40},
                                           LimitCase{"interaction limit 0", 0, 40, 1, 5, 0},
                                           LimitCase{"run limit 0", 20, 0, 1, 5, 0}),
                         [](const auto& info) {
                             // gtest accepts only letters, digits and underscores here, so "20th
                             // of a visit" becomes "20th_of_a_visit". The cast below is needed
                             // because isalnum is undefined for negative char values.
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

TEST_F(BreakableTest, APassedRepairExpiryStartsTheRideIntactWithCleanCountsAndNoParticles) {
    BrokenFlag()->Item() = true;
    _scene.counts().IncrementUsage(BreakableObjectType::Basketball);
    // The expiry lies five minutes back, as if the countdown had ended while no ride was there, so
    // the ride has to repair itself at its start.
    _scene.timers->Store("basketballRepairTimer", engine::DateTime::UtcNow().AddMinutes(-5));
    TestRide& ride = MakeRide();
    EXPECT_FALSE(ride.IsBroken());
    // A single entry: the broken state is not shown before the repair at the start.
    EXPECT_EQ(ride.Views, std::vector<bool>{false});
    EXPECT_EQ(_scene.counts().GetSessionUsagesCount(BreakableObjectType::Basketball), 0);
    EXPECT_EQ(_scene.timers->Removed["basketballRepairTimer"], 1);
    EXPECT_FALSE(Fix(ride).IsPlaying());
}

TEST_F(BreakableTest, AFutureRepairExpiryStartsBrokenAndItsCountdownRepairsWithParticles) {
    BrokenFlag()->Item() = true;
    _scene.timers->Store("basketballRepairTimer", engine::DateTime::UtcNow().AddMinutes(30));
    TestRide& ride = MakeRide();
    EXPECT_TRUE(ride.IsBroken());
    EXPECT_EQ(ride.Views, std::vector<bool>{true});
    // Ends the countdown at once instead of waiting out the 30 minutes. The repair runs inside
    // this call, as no frame passes before the checks.
    _scene.timers->Expire("basketballRepairTimer");
    EXPECT_FALSE(ride.IsBroken());
    EXPECT_EQ(ride.Views, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Fix(ride).IsPlaying());
}

TEST_F(BreakableTest, ACountdownEndingAfterThePlaceWentChangesNothing) {
    BrokenFlag()->Item() = true;
    _scene.timers->Store("basketballRepairTimer", engine::DateTime::UtcNow().AddMinutes(30));
    TestRide& ride = MakeRide();
    engine::Object::Destroy(&ride.GetGameObject());
    // The frame lets the removal finish before the countdown ends, so the expiry finds no ride to
    // repair and the saved flag stays true.
    _scene.Frame();
    _scene.timers->Expire("basketballRepairTimer");
    EXPECT_TRUE(BrokenFlag()->Item());  // repaired at the next start of the place
}

class BrokenModalTest : public BreakableTest {
protected:
    TestRide& BrokenRide() {
        TestRide& ride = MakeRide();
        // No remote values are passed here, so the default limits apply, and twenty uses without a
        // reset are enough to break the ride.
        for (int i = 0; i < 20; ++i) {
            ride.Use();
        }
        EXPECT_TRUE(ride.IsBroken());
        return ride;
    }
    UI::Root::Modals::BrokenModal& ShownModal() {
        // The window is looked up two frames on, so ShowModal has to be called first.
        _scene.Frames(2);
        UI::Root::Modals::BrokenModal* modal = _scene.Modal();
        EXPECT_NE(modal, nullptr);
        return *modal;
    }
    engine::ui::Button& Button(UI::Root::Modals::BrokenModal& modal, const char* path) {
        return *modal.GetTransform().Find(path)->GetGameObject().GetComponent<engine::ui::Button>();
    }
};

TEST_F(BrokenModalTest, APaidRepairRepairsWithoutParticlesAndForgetsTheCountdown) {
    TestRide& ride = BrokenRide();
    _scene.currency->Hard = 50;
    // Removals may already have been counted by now, so the test compares with the value before
    // the offer.
    const int removals = _scene.timers->Removed["basketballRepairTimer"];
    engine::Task<bool> offer = ride.ShowModal();
    UI::Root::Modals::BrokenModal& modal = ShownModal();
    EXPECT_EQ(modal.RepairPrice(), 40);
    EXPECT_EQ(modal.TimerKey(), "basketballRepairTimer");
    EXPECT_EQ(modal.BreakableType(), BreakableObjectType::Basketball);
    EXPECT_EQ(modal.GetTransform()
                  .Find("Popup/Fix/Label")
                  ->GetGameObject()
                  .GetComponent<engine::ui::Text>()
                  ->GetText(),
              "Fix (40)");
    // The countdown lasts an hour and follows the clock, so a second may tick over between the
    // break and this reading; either text is right.
    const std::string left =
        modal.GetTransform().Find("Popup/Timer")->GetGameObject().GetComponent<engine::ui::Text>()->GetText();
    EXPECT_TRUE(left == "01:00:00" || left == "00:59:59") << left;
    // The press finishes the payment, the repair and the offer's task before it returns, as no
    // frame is run before the checks. Paying 40 out of 50 leaves 10.
    Button(modal, "Popup/Fix").Press();
    ASSERT_TRUE(offer.IsCompleted());
    EXPECT_TRUE(offer.Result());
    EXPECT_EQ(_scene.currency->Hard, 10);
    EXPECT_FALSE(ride.IsBroken());
    EXPECT_EQ(_scene.counts().GetInteractionUsagesCount(BreakableObjectType::Basketball), 0);
    EXPECT_EQ(_scene.timers->Removed["basketballRepairTimer"], removals + 1);
    EXPECT_FALSE(Fix(ride).IsPlaying());
    EXPECT_EQ(ride.Views.back(), false);
}

TEST_F(BrokenModalTest, AFailedPaymentAnswersFalseAndOpensTheShopOnItsHardTab) {
    TestRide& ride = BrokenRide();
    // One short of the price of 40, the closest amount that still fails.
    _scene.currency->Hard = 39;
    engine::Task<bool> offer = ride.ShowModal();
    Button(ShownModal(), "Popup/Fix").Press();
    ASSERT_TRUE(offer.IsCompleted());
    EXPECT_FALSE(offer.Result());
    EXPECT_TRUE(ride.IsBroken());
    EXPECT_EQ(_scene.currency->Hard, 39);
    EXPECT_EQ(_scene.shop->OpeningTab(), OffersSystem::FeatureType::HardCurrency);
    EXPECT_NE(dynamic_cast<UI::Root::Screens::ShopScreen*>(_scene.screens().Current()), nullptr);
}

TEST_F(BrokenModalTest, ClosingAnswersFalseAndTheTimerRunningOutWhileShownAnswersTrue) {
    TestRide& ride = BrokenRide();
    engine::Task<bool> closed = ride.ShowModal();
    Button(ShownModal(), "Popup/Close").Press();
    ASSERT_TRUE(closed.IsCompleted());
    EXPECT_FALSE(closed.Result());
    EXPECT_TRUE(ride.IsBroken());
    _scene.Seconds(1.0f);

    engine::Task<bool> waited = ride.ShowModal();
    ShownModal();
    _scene.timers->Expire("basketballRepairTimer");  // the ride repairs itself by its countdown
    // Unlike a button press, the expiry is given a frame to reach the window's task before the
    // result is checked.
    _scene.Frame();
    ASSERT_TRUE(waited.IsCompleted());
    EXPECT_TRUE(waited.Result());
    EXPECT_FALSE(ride.IsBroken());
}

}  // namespace
}  // namespace game::CatInteractableObjectsBase
