#include "game/Locations/Basement/Places/MattresCatInteractableObject.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Care/Properties/EnergyProperty.h"
#include "game/Hud/UI/Components/Cart/SleepingControls.h"
#include "game/Hud/UI/Components/PText/PText.h"
#include "game/Hud/UI/Root/Screens/InteractionScreen.h"
#include "game/Hud/UI/Root/Screens/ShopScreen/ShopScreen.h"
#include "game/Locations/Basement/Rope.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/Player/CatInteractionService/CatInteractionService.h"
#include "game/Player/CatInteractionService/Interactions/NegativeFeedbackInteraction.h"
#include "game/Player/GameStateService/InteractionStateArgs.h"
#include "game/World/CatInteractableObjectsBase/PlaceScene_test.h"
#include "game/World/GameLocations/LightSwitcherService.h"

namespace game::CatInteractableObjectsBase {
namespace {

using Testing::PlaceScene;

// Remote values: texts and numbers by key.
class TextRemoteConfig final : public Core::Services::RemoteConfig::IRemoteConfigService {
public:
    engine::Task<void> InitializationAwaiter() override { return engine::Task<void>::Completed(); }
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }
    // The restriction list starts empty, so a tap is accepted unless a test writes one. The sleep
    // impact list has one entry, which is the one modifier the cord test counts after a pull.
    std::map<std::string, std::string> texts{
        {"sleepingRestrictions", "[]"}, {"sleepBySecondImpact", R"([{"PropertyType": 3, "Impact": 0.5}])"}};
    // This price shows up as "Skip (50)" on the buy button and as the step from 120 to 70 in the
    // currency test.
    std::map<std::string, std::int32_t> numbers{{"skipSleepPrice", 50}};

protected:
    // Texts are searched before numbers, so a key present in both maps yields its text. An unknown
    // key yields an empty variant, and HasValue answers false for it.
    Core::Services::RemoteConfig::ParameterVariant GetValue(std::string_view key) override {
        if (auto t = texts.find(std::string(key)); t != texts.end()) {
            return Core::Services::RemoteConfig::ParameterVariant(t->second);
        }
        if (auto n = numbers.find(std::string(key)); n != numbers.end()) {
            return Core::Services::RemoteConfig::ParameterVariant(n->second);
        }
        return {};
    }
    bool HasValue(std::string_view key) override {
        return texts.count(std::string(key)) > 0 || numbers.count(std::string(key)) > 0;
    }
    std::shared_ptr<const void> Decoded(const Core::Services::RemoteConfig::RemoteKeyBase& key) override {
        return key.Decode(GetValue(key.Name()));  // read afresh: the tests change values
    }
};

// The needs service: modifiers added and removed, and the energy's filling time when set.
class FakeNeedsService final : public Properties::IPropertiesService {
public:
    void ApplyPropertiesModifications(const std::vector<Properties::PropertyModificationData>&,
                                      float) override {}
    std::shared_ptr<Properties::IProperty> GetPropertyByType(Properties::PropertyType) override {
        return nullptr;
    }
    std::shared_ptr<engine::Sprite> GetPropertySprite(Properties::PropertyType) override { return nullptr; }
    engine::Color GetPropertyColor(Properties::PropertyType) override { return {}; }
    // Finds the modifier by pointer, not by content, so the caller must hand back the same object
    // it added. An object that is not in the list changes nothing and returns false.
    bool RemovePropertyModifier(const std::shared_ptr<Properties::IPropertyModifier>& modifier) override {
        const auto found = std::find(Modifiers.begin(), Modifiers.end(), modifier);
        if (found == Modifiers.end()) {
            return false;
        }
        Modifiers.erase(found);
        return true;
    }
    // Ignores the requested names and returns a copy of the whole list, so a caller can remove
    // modifiers while it walks the result.
    std::vector<std::shared_ptr<Properties::IPropertyModifier>> GetPropertyModifiers(
        const std::vector<std::string>&) override {
        return Modifiers;
    }
    std::vector<std::shared_ptr<Properties::IPropertyModifier>> Modifiers;
    // Seconds until energy is full while asleep; negative: energy does not fill.
    int FillSeconds = 3725;

protected:
    void AddPropertyModifier(std::shared_ptr<Properties::IPropertyModifier> modifier) override {
        Modifiers.push_back(std::move(modifier));
    }
    // The answer depends on order: with no modifier added yet nothing fills, so the sleep
    // modifiers must be in place before the time is asked for. With one added and the default 3725
    // seconds, the date becomes now plus 3725 s, which the countdown shows as 01:02:05. On a false
    // return the date is still set, to the present moment.
    bool TryGetPropertyTime(std::type_index, bool filling, engine::DateTime& date) override {
        date = engine::DateTime::UtcNow();
        if (!filling || FillSeconds < 0 || Modifiers.empty()) {
            return false;
        }
        date = date.AddSeconds(FillSeconds);
        return true;
    }
};

// Adverts finish at once: the returned task is already completed, so no test has to wait for one
// to play.
class FakeRewarded final : public Core::Services::Ads::IAdsService {
public:
    engine::Task<void> PreBootstrap() override { return engine::Task<void>::Completed(); }
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }
    engine::Task<bool> TryShowInterstitial() override { return engine::Task<bool>::FromResult(false); }
    engine::Task<bool> TryShowRewarded() override {
        // Counts each request, also one that then reports the advert as not watched.
        ++Shown;
        return engine::Task<bool>::FromResult(Watched);
    }
    engine::Event<>& ShowedAds() override { return _showed; }
    bool IsAdsEnabled() const override { return true; }
    const engine::IReadOnlyReactiveProperty<bool>& IsBannerActive() const override {
        return _banner.AsReadOnly();
    }
    bool IsInterstitialAvailable() const override { return false; }
    bool IsRewardedAvailable() const override { return true; }
    int RewardShownCount() const override { return Shown; }
    void ShowDebugMenu() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    engine::Rect GetBannerLayout() const override { return {}; }
    float GetBannerHeight() const override { return 0.0f; }
    void SetAdsEnabled(bool) override {}
    bool Watched = true;
    int Shown = 0;

private:
    engine::Event<> _showed;
    engine::ReactiveProperty<bool> _banner{false};
};

// Starts without a subscription, so a test gets the timed sleep unless it sets State to true
// before placing the mattress.
class FakeSubscription final : public OffersSystem::ISubscriptionService {
public:
    const engine::IReadOnlyReactiveProperty<bool>& SubscriptionStateObservable() const override {
        return State.AsReadOnly();
    }
    const engine::IReadOnlyReactiveProperty<bool>& IsOpenedSubscriptionPopUp() const override {
        return _popUp.AsReadOnly();
    }
    void Activate() override {}
    void SetOpenSubscriptionPopUp(bool) override {}
    int CurrentPackIndex() const override { return 0; }
    void SetCurrentPackIndex(int) override {}
    engine::ReactiveProperty<bool> State{false};

private:
    engine::ReactiveProperty<bool> _popUp{false};
};

// Shared setup: one mattress in one scene, with helpers for the steps a visit takes. The pointers
// to the object and the mattress stay null until Place runs, so each test calls it before the
// other helpers.
class MattressTest : public ::testing::Test {
protected:
    MattressTest() {
        // The restriction rules look at this property by its type name, "Energy", so it joins the
        // cat's needs before any place can check them.
        scene.needs->Properties().Add(energy);
        // The services go into the child container, and all of them are bound before it starts.
        // The light switcher is the real service, so the light checks cover its behaviour too.
        places->Bind<Core::Services::RemoteConfig::IRemoteConfigService>().FromInstance(remote);
        places->Bind<Properties::IPropertiesService>().FromInstance(needsService);
        places->Bind<Core::Services::Ads::IAdsService>().FromInstance(rewarded);
        places->Bind<OffersSystem::ISubscriptionService>().FromInstance(subscription);
        places->Bind<GameLocations::ILightSwitcherService>().FromInstance(light);
        places->Start();
    }

    void Place() {
        object = &UI::Testing::InstantiateInto(*scene.gameplay.cat.assets.LoadTemplate("PF_MattressCorner"),
                                               *places);
        object->GetTransform().SetPosition({-6.0f, 0.0f, 1.2f});
        mattress = object->GetComponent<MattresCatInteractableObject>();
        // Keeps the arguments of the latest interaction. They stay null as long as none is
        // triggered, which is how a refused tap is told from an accepted one, and they let a test
        // run the entry and exit actions by hand.
        mattress->OnInteractionTriggered().Add(
            [this](GameStateService::IInteractionZone&,
                   std::shared_ptr<GameStateService::InteractionStateArgs> a) { args = std::move(a); });
        // Gives the place's start-up time to run before the test acts on it.
        scene.Frames(2);
    }
    // A tap on the mattress, then the lie-down.
    void LieDown() {
        mattress->Interact();
        // One second covers the lie-down; after it the cord is visible and the sleeping controls
        // can be found.
        scene.Seconds(1.0f);
    }
    // Raises the cord's event directly, without its tap, its movement or the 2.4 s pause between
    // pulls. Tests can therefore toggle sleep several times in a row.
    void Pull() {
        rope()->RopeClicked()();
        scene.Frame();
    }
    Locations::Basement::Rope* rope() { return mattress->GetRope(); }
    bool Asleep() { return mattress->IsSleeping(); }
    // Looks the controls up afresh on each call, because the screen may change between steps.
    // Gives null when there is no interaction screen or it carries no controls.
    UI::Components::Cart::SleepingControls* controls() {
        UI::Root::Screens::InteractionScreen* screen = scene.gameplay.Screen();
        return screen && screen->SleepingControls()
                   ? screen->SleepingControls()->GetComponent<UI::Components::Cart::SleepingControls>()
                   : nullptr;
    }
    // 1 while the cat occupies the mattress, awake or asleep, and 0 once it has left. The cast is
    // to a reference, so another kind of service would throw instead of giving a wrong count.
    int Running() {
        return static_cast<int>(
            dynamic_cast<CatInteractionService::CatInteractionService&>(scene.interactions()).RunningFlows());
    }

    // Members are built in this order and destroyed in reverse. The log comes first and so
    // outlives the scene; the child container comes after the scene because it is created from the
    // scene's container.
    engine::LogCapture log;
    PlaceScene scene;
    std::shared_ptr<engine::DiContainer> places = scene.container->CreateChild();
    std::shared_ptr<TextRemoteConfig> remote = std::make_shared<TextRemoteConfig>();
    std::shared_ptr<FakeNeedsService> needsService = std::make_shared<FakeNeedsService>();
    std::shared_ptr<FakeRewarded> rewarded = std::make_shared<FakeRewarded>();
    std::shared_ptr<FakeSubscription> subscription = std::make_shared<FakeSubscription>();
    std::shared_ptr<GameLocations::LightSwitcherService> light =
        std::make_shared<GameLocations::LightSwitcherService>();
    // 0.3 is the 30 percent that the restriction levels are compared with.
    std::shared_ptr<Properties::EnergyProperty> energy = std::make_shared<Properties::EnergyProperty>(0.3f);
    engine::GameObject* object = nullptr;
    MattresCatInteractableObject* mattress = nullptr;
    std::shared_ptr<GameStateService::InteractionStateArgs> args;
};

// Hours are not wrapped into days: 360000 / 3600 gives 100, which takes three digits. 3725 is 1 x
// 3600 + 2 x 60 + 5, hence 01:02:05.
TEST(MattressTimerText, TwoDigitHoursMinutesAndSeconds) {
    for (const auto& [seconds, text] :
         std::vector<std::pair<std::int64_t, std::string>>{{0, "00:00:00"},
                                                           {59, "00:00:59"},
                                                           {60, "00:01:00"},
                                                           {3599, "00:59:59"},
                                                           {3600, "01:00:00"},
                                                           {3725, "01:02:05"},
                                                           {360000, "100:00:00"}}) {
        EXPECT_EQ(MattresCatInteractableObject::TimerText(seconds), text) << seconds;
    }
}

// A rule reads from its level to the energy: 90 is greater than 30, so the first rule is met,
// while 20 is not greater than 30, so the cat is refused. In the two-rule case 10 is less than 30
// but 50 is not, and one unmet rule is enough to refuse.
TEST_F(MattressTest, TheRestrictionListDecidesWhetherTheCatMaySleep) {
    Place();
    struct Case {
        std::string restrictions;
        bool refused;
        bool errorLogged;
    };
    for (
        const Case& c : std::vector<Case>{
            {"[]", false, false},
            {R"([{"type": "Energy", "level": 90, "ruleType": "Greater"}])", false, false},  // 30 % energy
            {R"([{"type": "Energy", "level": 20, "ruleType": "Greater"}])", true, false},
            {R"([{"type": "Energy", "level": 10, "ruleType": "Less"}, {"type": "Energy", "level": 50, "ruleType": "Less"}])",
             true, false},
            {"not json", false, true},
            {"", false, true}}) {
        // Clears the lines of the case before, so that an error logged there is not counted for
        // this one. The new text takes effect without placing the mattress again, since the check
        // reads the remote value on each call.
        log.Clear();
        remote->texts["sleepingRestrictions"] = c.restrictions;
        EXPECT_EQ(mattress->CheckPropertiesRequirements(), c.refused) << c.restrictions;
        EXPECT_EQ(log.Contains("sleepingRestrictions does not decode"), c.errorLogged) << c.restrictions;
    }
}

// Level 20 is not greater than 30 percent energy, so the tap is refused. The feedback animation
// plays, but the interaction event is never raised and nothing is left running after half a
// second.
TEST_F(MattressTest, AFailingRestrictionRefusesTheTapWithNegativeFeedbackAndNoInteraction) {
    remote->texts["sleepingRestrictions"] = R"([{"type": "Energy", "level": 20, "ruleType": "Greater"}])";
    Place();
    mattress->Interact();
    scene.Seconds(0.5f);
    EXPECT_EQ(scene.animations->Played.back(), Cat::CatAnimation::NEGATIVE_FEEDBACK);
    EXPECT_EQ(Running(), 0);
    EXPECT_EQ(args, nullptr);
}

TEST_F(MattressTest, TheCordTogglesSleepWithLightTimerModifiersAndTheCountdown) {
    Place();
    LieDown();
    ASSERT_NE(args, nullptr);
    ASSERT_TRUE(rope()->IsVisible());
    ASSERT_NE(controls(), nullptr);
    EXPECT_EQ(controls()->BuyButton()->GetGameObject().GetComponent<UI::Components::PText>()->Text(),
              "Skip (50)");

    // The first pull changes everything that belongs to sleep together: the saved flag, light,
    // animation, modifiers, timer and controls. The second one has to undo each of them.
    Pull();
    EXPECT_TRUE(Asleep());
    EXPECT_FALSE(light->IsLight().Value());
    EXPECT_EQ(scene.animations->Played.back(), Cat::CatAnimation::SLEEP);
    EXPECT_EQ(needsService->Modifiers.size(), 1u);
    ASSERT_TRUE(scene.timers->Timers.count(MattresCatInteractableObject::SLEEPING_TIMER_KEY));
    EXPECT_TRUE(controls()->TimerContainer()->ActiveSelf());
    EXPECT_TRUE(controls()->RewardButton()->GetGameObject().ActiveSelf());
    const std::string text = controls()
                                 ->TimerContainer()
                                 ->GetTransform()
                                 .Find("Text")
                                 ->GetGameObject()
                                 .GetComponent<engine::ui::Text>()
                                 ->GetText();
    // The end time comes from the real clock and the text is made a moment later, so the remainder
    // may already have dropped below 3725 s and show one second less.
    EXPECT_TRUE(text == "01:02:05" || text == "01:02:04") << text;

    Pull();
    EXPECT_FALSE(Asleep());
    EXPECT_TRUE(light->IsLight().Value());
    EXPECT_EQ(scene.animations->Played.back(), Cat::CatAnimation::WAKE_UP);
    EXPECT_TRUE(needsService->Modifiers.empty());
    EXPECT_FALSE(scene.timers->Timers.count(MattresCatInteractableObject::SLEEPING_TIMER_KEY));
    EXPECT_FALSE(controls()->TimerContainer()->ActiveSelf());
    EXPECT_EQ(Running(), 1) << "awake, the cat still lies there";

    Pull();
    EXPECT_TRUE(Asleep());
    // Ends the countdown at once instead of waiting out its 3725 seconds. Unlike a pull, which
    // only wakes the cat, reaching zero also ends the visit.
    scene.timers->Expire(MattresCatInteractableObject::SLEEPING_TIMER_KEY);
    scene.Frame();
    EXPECT_FALSE(Asleep());
    EXPECT_EQ(Running(), 0) << "at zero the cat wakes and leaves";
    EXPECT_TRUE(light->IsLight().Value());
}

// A negative filling time makes the needs service report no end time even though the sleep
// modifier was added. The cat still falls asleep, and only the timer is left out.
TEST_F(MattressTest, EnergyThatDoesNotFillLogsTheErrorAndSleepsWithoutATimer) {
    needsService->FillSeconds = -1;
    Place();
    LieDown();
    Pull();
    EXPECT_TRUE(Asleep());
    EXPECT_TRUE(log.Contains("Property value is not filling! Check sleeping parameters"));
    EXPECT_FALSE(scene.timers->Timers.count(MattresCatInteractableObject::SLEEPING_TIMER_KEY));
    // Longer than the two-second subscriber sleep, which shows that no delayed wake-up runs here
    // either.
    scene.Seconds(3.0f);
    EXPECT_EQ(Running(), 1);
}

// The subscriber path has no countdown: a fixed two-second wait replaces it. After 1.5 s the visit
// is still running; another 0.6 s brings the total past 2 s, and by then the cat is awake, gone
// and full.
TEST_F(MattressTest, ASubscriberSleepsTwoSecondsIgnoresTheCordAndWakesFull) {
    subscription->State.SetValue(true);
    Place();
    LieDown();
    Pull();
    EXPECT_TRUE(Asleep());
    EXPECT_FALSE(controls()->TimerContainer()->ActiveSelf());
    Pull();
    EXPECT_TRUE(Asleep()) << "the cord does nothing for a sleeping subscriber";
    scene.Seconds(1.5f);
    EXPECT_EQ(Running(), 1);
    scene.Seconds(0.6f);
    EXPECT_FALSE(Asleep());
    EXPECT_EQ(Running(), 0);
    EXPECT_FLOAT_EQ(energy->Level().Value(), energy->Max());
}

// Leaves half a second into the two-second sleep and then steps well past its end. Energy is
// lowered to 0.2 after the exit, so a late fill would show as the maximum.
TEST_F(MattressTest, ASubscriberWhoLeavesWithinTheTwoSecondsGetsNoLaterFillOrExit) {
    subscription->State.SetValue(true);
    Place();
    LieDown();
    Pull();
    scene.Seconds(0.5f);
    mattress->Exit();
    EXPECT_EQ(Running(), 0);
    // Only messages written after the real exit should count in the check below.
    log.Clear();
    energy->SetLevel(0.2f);
    // Another interaction runs by the time the old wait would have ended.
    engine::Task<> other =
        scene.interactions()
            .InteractAsync<CatInteractionService::Interactions::NegativeFeedbackInteraction>();
    // With the half second before the exit, this reaches more than 2.5 s, past the moment the wait
    // would have ended. It is also long enough for the other interaction to finish by itself.
    scene.Frame();
    scene.Seconds(2.0f);
    EXPECT_FLOAT_EQ(energy->Level().Value(), 0.2f);
    EXPECT_FALSE(log.Contains("left the mattress"));
    EXPECT_TRUE(other.IsCompletedSuccessfully()) << "not cancelled by a late exit";
}

// The price is 50, so one charge takes 120 to 70. A handler left on the button by the first visit
// would charge again and leave 20.
TEST_F(MattressTest, ASkipByCurrencyChargesOnceAfterTwoVisitsOfTheSameScreen) {
    scene.currency->Hard = 120;
    Place();
    LieDown();
    ASSERT_NE(args, nullptr);
    // A pooled screen: the entry action runs again on the same buttons at the next visit.
    args->OnExitAction();
    args->OnEntryAction();
    Pull();
    // Held separately because the controls may be gone after the exit. The second click is tried
    // only if the button still exists.
    engine::Ref<engine::ui::Button> buy = controls()->BuyButton();
    buy->OnClick()();
    EXPECT_EQ(scene.currency->Hard, 70);
    EXPECT_FALSE(Asleep());
    EXPECT_EQ(Running(), 0);
    EXPECT_FLOAT_EQ(energy->Level().Value(), energy->Max());
    scene.Frame();
    if (buy) {
        buy->OnClick()();
        EXPECT_EQ(scene.currency->Hard, 70) << "the exit removed the handler";
    }
}

// The advert counts as watched by default, so the skip goes through: one advert is requested,
// energy is filled and the visit ends, as with a paid skip.
TEST_F(MattressTest, ASkipByAdvertFillsEnergyAndLeaves) {
    Place();
    LieDown();
    Pull();
    controls()->RewardButton()->OnClick()();
    scene.Frame();
    EXPECT_EQ(rewarded->Shown, 1);
    EXPECT_FLOAT_EQ(energy->Level().Value(), energy->Max());
    EXPECT_EQ(Running(), 0);
}

// 10 is less than the price of 50, so nothing is taken. The cat must stay asleep, because waking
// it depends on the payment having succeeded.
TEST_F(MattressTest, AFailedPaymentOpensTheShopOnItsHardTab) {
    scene.currency->Hard = 10;
    Place();
    LieDown();
    Pull();
    controls()->BuyButton()->OnClick()();
    scene.Frame();
    EXPECT_EQ(scene.currency->Hard, 10);
    EXPECT_TRUE(Asleep());
    EXPECT_EQ(scene.shop->OpeningTab(), OffersSystem::FeatureType::HardCurrency);
    EXPECT_NE(dynamic_cast<UI::Root::Screens::ShopScreen*>(scene.screens().Current()), nullptr);
}

TEST_F(MattressTest, ACatAsleepAtShutdownLiesDownAsleepAgainWithANewCountdown) {
    // Saved asleep by the previous run.
    scene.saving->GetPackage<bool>(MattresCatInteractableObject::IS_SLEEPING_SAVE_KEY, false)->SetItem(true);
    Place();
    // There is no tap in this test: the place reads the saved flag at start-up and starts the
    // visit itself. The wait covers both start-up and the lie-down.
    scene.Seconds(1.2f);
    EXPECT_EQ(Running(), 1);
    EXPECT_TRUE(Asleep());
    EXPECT_FALSE(light->IsLight().Value());
    EXPECT_TRUE(scene.timers->Timers.count(MattresCatInteractableObject::SLEEPING_TIMER_KEY));
    EXPECT_TRUE(rope()->IsVisible());
}

TEST_F(MattressTest, ExitAndTheLocationGoingWakeTheCat) {
    Place();
    LieDown();
    Pull();
    mattress->Exit();
    EXPECT_FALSE(Asleep());
    EXPECT_TRUE(light->IsLight().Value());
    EXPECT_EQ(Running(), 0);
    EXPECT_TRUE(needsService->Modifiers.empty());

    // The place can be used again after an exit. This second visit ends by destroying the object
    // while the cat is asleep.
    LieDown();
    Pull();
    ASSERT_TRUE(Asleep());
    // The raw pointers to the object and the mattress must not be used after this, so the
    // remaining checks ask the scene's services and the light.
    engine::Object::Destroy(*object);
    scene.Frame();
    EXPECT_EQ(Running(), 0) << "unregistering ran the zone's exit";
    EXPECT_FALSE(scene.timers->Timers.count(MattresCatInteractableObject::SLEEPING_TIMER_KEY));
    EXPECT_TRUE(light->IsLight().Value());
}

// The cord and its bulb, apart from the mattress: shown at once or dropping in, pulled by taps, stopped
// by hiding.
class CordTest : public MattressTest {
protected:
    // The base fixture is complete when this runs, so the mattress can be placed here. The bulb is
    // a separate child of the mattress object, found by name, and has to be shown, hidden and
    // moved along with the cord.
    CordTest() {
        Place();
        cord = &rope()->GetTransform();
        bulb = &object->GetTransform().Find("PullCordBulb")->GetGameObject();
        rope()->RopeClicked().Add([this] { ++pulls; });
    }
    // Goes through the cord's clickable, so hiding, the drop-in and the pause after a pull all
    // apply, unlike with Pull.
    void Tap() { rope()->Clickable()->Click(); }
    float CordY() const { return cord->Position().y; }

    engine::Transform* cord = nullptr;
    engine::GameObject* bulb = nullptr;
    int pulls = 0;
};

TEST_F(CordTest, HiddenAtStartThenShownAtOnceOrDroppingIn) {
    EXPECT_FALSE(cord->GetGameObject().ActiveSelf());
    EXPECT_FALSE(bulb->ActiveSelf());
    // Measured while the cord is hidden: it already hangs at its resting height, and the later
    // heights are compared with this one.
    const float rest = CordY();
    const float bulbRest = bulb->GetTransform().Position().y;

    rope()->SetVisible(true, false);
    EXPECT_TRUE(cord->GetGameObject().ActiveSelf());
    EXPECT_TRUE(bulb->ActiveSelf());
    EXPECT_FLOAT_EQ(CordY(), rest) << "not animated: shown where it rests";
    scene.Frame();
    Tap();
    scene.Seconds(0.1f);
    EXPECT_LT(CordY(), rest) << "a shown cord takes a tap at once";

    // Hides the cord while it is pulled below its rest. The next drop-in must still start exactly
    // one drop height above the resting point, so that point cannot be taken from wherever the
    // cord happened to stop.
    rope()->SetVisible(false, true);
    EXPECT_FALSE(cord->GetGameObject().ActiveSelf());
    EXPECT_FALSE(bulb->ActiveSelf());
    rope()->SetVisible(true, true);
    EXPECT_FLOAT_EQ(CordY(), rest + Locations::Basement::Rope::DROP_HEIGHT);
    EXPECT_FLOAT_EQ(bulb->GetTransform().Position().y, bulbRest + Locations::Basement::Rope::DROP_HEIGHT);
    scene.Seconds(0.5f);
    // Half a second into the 1.2 s drop-in. The 0.8 s that follow bring the total to 1.3 s, when
    // the cord must be at rest with no pull counted.
    Tap();
    scene.Seconds(0.8f);
    EXPECT_NEAR(CordY(), rest, 1e-3f) << "dropped in after 1.2 s";
    EXPECT_NEAR(bulb->GetTransform().Position().y, bulbRest, 1e-3f);
    EXPECT_EQ(pulls, 0) << "a tap during the drop-in is ignored";
}

// Times from the first tap: no event by 0.15 s, one by 0.25 s, and the cord is back at rest by
// 0.45 s. Taps at 0.25, 0.45 and 2.15 s are ignored, and the one at 2.65 s starts the second pull,
// counted by 2.9 s.
TEST_F(CordTest, APullRaisesRopeClickedHalfwayAndIgnoresTapsFor2point4Seconds) {
    rope()->SetVisible(true, false);
    const float rest = CordY();
    scene.Frame();
    Tap();
    scene.Seconds(0.15f);
    EXPECT_EQ(pulls, 0);
    scene.Seconds(0.1f);
    EXPECT_EQ(pulls, 1) << "raised at the lowest point";
    Tap();
    scene.Seconds(0.2f);
    EXPECT_NEAR(CordY(), rest, 1e-3f) << "back up";
    Tap();
    scene.Seconds(1.7f);
    Tap();
    // Longer than a pull needs to reach its lowest point, so an accepted tap at 2.15 s would have
    // been counted by now.
    scene.Seconds(0.3f);
    EXPECT_EQ(pulls, 1) << "taps within 2.4 s of the pull do nothing";
    scene.Seconds(0.2f);
    Tap();
    scene.Seconds(0.25f);
    EXPECT_EQ(pulls, 2) << "the next pull after the pause";
}

// Hides the cord 0.1 s into the pull, before the event is due, and waits long enough to show that
// the event is dropped and not just late.
TEST_F(CordTest, HidingDuringThePullStopsItBeforeRopeClicked) {
    rope()->SetVisible(true, false);
    const float rest = CordY();
    scene.Frame();
    Tap();
    scene.Seconds(0.1f);
    rope()->SetVisible(false, true);
    scene.Seconds(1.0f);
    EXPECT_EQ(pulls, 0);
    EXPECT_FALSE(rope()->IsAnimating());
    Tap();
    scene.Seconds(0.3f);
    EXPECT_EQ(pulls, 0) << "a hidden cord takes no tap";
    rope()->SetVisible(true, false);
    scene.Frame();
    // This tap comes about 1.4 s after the first one, inside the usual 2.4 s pause, and is
    // accepted: hiding ends the pause together with the pull.
    Tap();
    scene.Seconds(0.45f);
    EXPECT_EQ(pulls, 1) << "shown again, it is pulled from where it rests";
    EXPECT_NEAR(CordY(), rest, 1e-3f);
}

// The cord's own tap, not the interaction's handler called directly: the mattress lets it through while
// the sleep interaction blocks input, and each pull toggles the cat's sleep.
TEST_F(MattressTest, TappingTheShownCordTogglesSleep) {
    Place();
    EXPECT_FALSE(rope()->IsVisible());
    LieDown();
    ASSERT_TRUE(rope()->IsVisible()) << "shown as the cat lies down";
    // Covers the 1.2 s drop-in, during which the cord ignores taps.
    scene.Seconds(1.3f);
    auto* cord = rope()->Clickable();
    ASSERT_TRUE(cord->ClickAvailable()) << "taps count although the interaction blocks input";
    cord->Click();
    // The event comes at the lowest point, within 0.25 s of the tap, so the cat's state has
    // changed by now.
    scene.Seconds(0.3f);
    EXPECT_TRUE(Asleep());
    EXPECT_FALSE(light->IsLight().Value());
    // With the 0.3 s before it, this makes 2.5 s since the first tap, just past the 2.4 s in which
    // the cord ignores further ones.
    scene.Seconds(2.2f);
    cord->Click();
    scene.Seconds(0.3f);
    EXPECT_FALSE(Asleep());
    mattress->Exit();
    scene.Frame();
    EXPECT_FALSE(rope()->IsVisible()) << "hidden as the cat leaves";
}

}  // namespace
}  // namespace game::CatInteractableObjectsBase
