/*
 * Runs the shipped broken modal with its real controller and navigators, over fake currency,
 * timers, adverts and shop. A test usually opens the modal, takes its awaiter, steps frames, then
 * presses a button or expires the timer, and checks the answer, the queue and the fakes. Frames
 * are stepped by hand and adverts end on request, so no test sits through a real countdown.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Core/Services/Ads/IAdsService.h"
#include "game/Core/Services/Timers/ITimersService.h"
#include "game/Data/ICurrencyService.h"
#include "game/Hud/Screens/BrokenModalController.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Hud/UI/Root/Modals/BrokenModal/BrokenModal.h"
#include "game/Hud/UI/Root/Modals/Components/DefaultModal/DefaultModal.h"
#include "game/Hud/UI/Root/Screens/InteractionScreen.h"
#include "game/Hud/UI/Root/Screens/MainScreen.h"
#include "game/Hud/UI/Root/Screens/ShopScreen/ShopScreen.h"
#include "game/Monetisation/OffersSystem/ShopService.h"
#include "packages/navigation/Queue/QueueNavigator.h"
#include "packages/navigation/Queue/QueueNavigatorInstaller.h"
#include "packages/navigation/Stack/StackNavigator.h"
#include "packages/navigation/Stack/StackNavigatorInstaller.h"

namespace game::Screens {
namespace {

using BreakableObjectsService::BreakableObjectType;
using Core::Currency::CurrencyType;
using Core::Services::Timers::Timer;
using UI::Root::Modals::BrokenModal;

// A purse of hard currency that tests fill through the public field. Changes to it do not raise
// CurrencyChanged.
class FakeCurrency final : public Core::Currency::ICurrencyService {
public:
    engine::Event<CurrencyType, int>& CurrencyChanged() override { return _changed; }
    int GetCurrencyAmount(CurrencyType type) const override { return type == CurrencyType::HARD ? hard : 0; }
    void SetCurrency(CurrencyType, int) override {}
    void AddCurrency(CurrencyType, int) override {}
    bool TrySubtractCurrency(CurrencyType type, int value) override {
        // Exactly the price is enough: 40 pays 40 and leaves 0. With 39 the call fails and the
        // amount stays 39.
        if (type != CurrencyType::HARD || hard < value) {
            return false;
        }
        hard -= value;
        return true;
    }
    int GetRequiredSoftValue(int) const override { return 0; }
    int hard = 0;

private:
    engine::Event<CurrencyType, int> _changed;
};

// Countdowns by key, ticked by the test; none for a key the test did not set.
class FakeTimers final : public Core::Services::Timers::ITimersService {
public:
    void Bootstrap() override {}
    std::shared_ptr<Timer> SetupTimer(const std::string& key, engine::DateTime instant) override {
        auto timer = std::make_shared<Timer>(instant);
        timer->Start();
        // Setting up a key again replaces its timer; a holder of the old one keeps that old one.
        timers[key] = timer;
        return timer;
    }
    bool IsExpired(const std::string& key) override { return !timers.count(key); }
    engine::DateTime GetExpirationDateTime(const std::string&) override { return engine::DateTime::UtcNow(); }
    bool Has(const std::string& key) override { return timers.count(key) > 0; }
    std::shared_ptr<Timer> GetTimer(const std::string& key) override {
        auto found = timers.find(key);
        return found == timers.end() ? nullptr : found->second;
    }
    void RemoveTimer(const std::string& key) override { timers.erase(key); }
    // Sets the time to zero and ticks once, so the time-up listeners run inside this call and a
    // test can check their effect on the next line. The timer stays in the map, so GetTimer still
    // finds it, already up. The key must exist, or at() throws.
    void Expire(const std::string& key) {
        timers.at(key)->SetupTime(std::int64_t{0});
        timers.at(key)->Tick();
    }
    std::map<std::string, std::shared_ptr<Timer>> timers;
};

// A rewarded advert that the test finishes, watched or not.
class FakeAds final : public Core::Services::Ads::IAdsService {
public:
    engine::Task<void> PreBootstrap() override { return engine::Task<void>::Completed(); }
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }
    engine::Task<bool> TryShowInterstitial() override { return engine::Task<bool>::FromResult(false); }
    engine::Task<bool> TryShowRewarded() override {
        // Each request gets a fresh source, which lets one test skip a first advert and watch a
        // second. The member is null until the first request, so a test presses the reward button
        // before it uses it.
        advert = std::make_unique<engine::TaskCompletionSource<bool>>();
        return advert->GetTask();
    }
    engine::Event<>& ShowedAds() override { return _showed; }
    bool IsAdsEnabled() const override { return true; }
    const engine::IReadOnlyReactiveProperty<bool>& IsBannerActive() const override {
        return _banner.AsReadOnly();
    }
    bool IsInterstitialAvailable() const override { return false; }
    bool IsRewardedAvailable() const override { return true; }
    int RewardShownCount() const override { return 0; }
    void ShowDebugMenu() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    engine::Rect GetBannerLayout() const override { return {}; }
    float GetBannerHeight() const override { return 0.0f; }
    void SetAdsEnabled(bool) override {}
    std::unique_ptr<engine::TaskCompletionSource<bool>> advert;

private:
    engine::Event<> _showed;
    engine::ReactiveProperty<bool> _banner{false};
};

// Records the requested tabs in order; an empty list shows that the shop was not asked for one.
class FakeShop final : public OffersSystem::IShopService {
public:
    void SelectTab(OffersSystem::FeatureType tab) override { tabs.push_back(tab); }
    std::vector<OffersSystem::FeatureType> tabs;
};

// The modal's context and the fake timers must use the same key, or the controller finds no timer.
constexpr const char* TIMER_KEY = "trampolineRepairTimer";

// The shipped modal on the game's modal queue (with a plain modal that can stand in front of it), and a
// game screen stack of the main, interaction and shop screens.
class BrokenModalTest : public ::testing::Test {
protected:
    // Templates go into the installers' settings before those are installed, and the fake services
    // are bound before the container starts. The main screen is pushed last, once the navigator
    // can be resolved.
    BrokenModalTest() {
        _other = &engine::GameObject::CreateDormant("OtherModal");
        _other->AddComponent<UI::Root::Modals::Components::DefaultModal>();
        auto& queue = _navigators.AddComponent<Navigation::Queue::QueueNavigatorInstaller>();
        queue.SetNavigatorId(Core::NavigatorUtils::NavigatorsID::GameHorizontalModalsNavigator);
        // This template carries the controller's installer, so the production wiring is tested
        // too.
        queue.Settings().ScreensTemplates.emplace_back(&_template->Root());
        queue.Settings().ScreensTemplates.emplace_back(_other);
        auto& stack = _navigators.AddComponent<Navigation::Stack::StackNavigatorInstaller>();
        stack.SetNavigatorId(Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal);
        for (const char* name : {"MainScreen", "InteractionScreen", "ShopScreen"}) {
            engine::GameObject& screen = engine::GameObject::CreateDormant(name);
            // The name picks the component, and a name not tested for here becomes a ShopScreen.
            if (std::string(name) == "MainScreen") {
                screen.AddComponent<UI::Root::Screens::MainScreen>();
            } else if (std::string(name) == "InteractionScreen") {
                screen.AddComponent<UI::Root::Screens::InteractionScreen>();
            } else {
                screen.AddComponent<UI::Root::Screens::ShopScreen>();
            }
            stack.Settings().ScreensTemplates.emplace_back(&screen);
        }
        _container.Bind<Core::Currency::ICurrencyService>().FromInstance(currency);
        _container.Bind<Core::Services::Timers::ITimersService>().FromInstance(timers);
        _container.Bind<Core::Services::Ads::IAdsService>().FromInstance(ads);
        _container.Bind<OffersSystem::IShopService>().FromInstance(shop);
        _container.Install(queue);
        _container.Install(stack);
        _container.Start();
        // The bottom of the stack in each test. The controller looks for this screen on top before
        // it opens the shop.
        Screens().Push<UI::Root::Screens::MainScreen>();
    }
    // The destructor body runs before the members are destroyed, so the container is disposed
    // while the runtime, assets and fakes still exist.
    ~BrokenModalTest() override { _container.Dispose(); }

    Navigation::Queue::QueueNavigator& Modals() {
        return *_container.Resolve<Navigation::Queue::QueueNavigator>(
            Core::NavigatorUtils::NavigatorsID::GameHorizontalModalsNavigator);
    }
    Navigation::Stack::StackNavigator& Screens() {
        return *_container.Resolve<Navigation::Stack::StackNavigator>(
            Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal);
    }
    // The modal of a trampoline repaired for 40 gems whose timer has `seconds` left (none when negative).
    BrokenModal& Open(double seconds = 600, int price = 40) {
        // A negative value adds no timer but also removes none, so one set up earlier under the
        // key stays in use.
        if (seconds >= 0) {
            // Converted to milliseconds to keep the fraction: 59.2 seconds becomes 59200.
            timers->SetupTimer(TIMER_KEY, engine::DateTime::UtcNow().AddMilliseconds(seconds * 1000.0));
        }
        return Modals().Enqueue<BrokenModal>(
            BrokenModal::GetContextDecorator(price, TIMER_KEY, BreakableObjectType::Trampoline));
    }
    // Steps the runtime at 60 frames a second without sleeping; 1.5 seconds is about 90 frames.
    // The fake timers are not ticked here, so their time-up comes from Expire.
    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            _runtime.Frame(1.0f / 60.0f);
        }
    }
    // The path starts at the modal's root and must lead to an object with a Text in the shipped
    // template.
    static std::string TextAt(BrokenModal& modal, const char* path) {
        return modal.GetTransform().Find(path)->GetGameObject().GetComponent<engine::ui::Text>()->GetText();
    }
    // Presses the button object itself, with no screen position or pointer input involved.
    static void Tap(BrokenModal& modal, const char* path) {
        modal.GetTransform().Find(path)->GetGameObject().GetComponent<engine::ui::Button>()->Press();
    }

    // Members are built in this order: the template is loaded through _assets, so it must come
    // after it, and the runtime precedes both. Destruction goes the other way round.
    engine::Runtime _runtime;
    engine::Assets _assets{"content"};
    std::shared_ptr<engine::Template> _template = _assets.LoadTemplate("BrokenModal");
    engine::DiContainer _container;
    engine::GameObject& _navigators = engine::GameObject::Create("Navigators");
    engine::GameObject* _other = nullptr;
    std::shared_ptr<FakeCurrency> currency = std::make_shared<FakeCurrency>();
    std::shared_ptr<FakeTimers> timers = std::make_shared<FakeTimers>();
    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();
    std::shared_ptr<FakeShop> shop = std::make_shared<FakeShop>();
};

TEST_F(BrokenModalTest, TheTimeLeftReadsHoursMinutesAndSecondsWithTheSecondsRoundedUp) {
    struct Case {
        int seconds;
        const char* text;
    };
    // For 3725, one hour leaves 125 seconds, which is 2 minutes and 5 seconds. For 360000, the
    // hours take three digits instead of starting again after a day.
    for (const Case& c :
         {Case{3725, "01:02:05"}, Case{60, "00:01:00"}, Case{360000, "100:00:00"}, Case{0, "00:00:00"}}) {
        EXPECT_EQ(BrokenModalController::FormatTimeLeft(c.seconds), c.text) << c.seconds;
    }

    // A fraction of a second is left over: rounding down would show 00:00:59, so the expected
    // 00:01:00 proves that the timer rounds up.
    BrokenModal& modal = Open(59.2);
    Seconds(0.05f);
    EXPECT_EQ(TextAt(modal, "Popup/Timer"), "00:01:00");
    // The 40 is the default price of Open, carried to the label through the context decorator.
    EXPECT_EQ(TextAt(modal, "Popup/BuyButton/Label"), "Fix (40)");
    const auto* picture = modal.GetTransform()
                              .Find("Popup/ItemContainer/Item")
                              ->GetGameObject()
                              .GetComponent<engine::ui::Image>();
    EXPECT_NE(picture->GetSprite(), nullptr) << "the trampoline's picture of BrokenModalData";
}

TEST_F(BrokenModalTest, TheRepairTimerRunningOutWhileOpenRepairsAtOnce) {
    BrokenModal& modal = Open(600);
    engine::Task<bool> answer = modal.GetAwaiter();
    Seconds(1.5f);
    timers->Expire(TIMER_KEY);
    // No frame runs after Expire, so both the answer and the removal from the queue must happen
    // within the time-up call.
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_TRUE(answer.Result());
    EXPECT_EQ(Modals().QueueSize(), 0u);
}

TEST_F(BrokenModalTest, BuyingWithTheExactPriceRepairsAndOneShortOpensTheShopOnceTheMainScreenIsBack) {
    {
        // Exactly the price. The block ends the first modal's names so that the second round can
        // use them again.
        currency->hard = 40;
        BrokenModal& modal = Open();
        engine::Task<bool> answer = modal.GetAwaiter();
        Seconds(1.5f);
        Tap(modal, "Popup/BuyButton");
        ASSERT_TRUE(answer.IsCompleted());
        EXPECT_TRUE(answer.Result());
        EXPECT_EQ(currency->hard, 0);
        EXPECT_TRUE(shop->tabs.empty());
        // Lets the first modal finish closing before the next one is queued.
        Seconds(1.0f);
    }
    // One short, while the interaction screen covers the main screen.
    currency->hard = 39;
    // With this screen on top the controller cannot open the shop directly and has to wait for the
    // main screen.
    Screens().Push<UI::Root::Screens::InteractionScreen>();
    BrokenModal& modal = Open();
    engine::Task<bool> answer = modal.GetAwaiter();
    Seconds(1.5f);
    Tap(modal, "Popup/BuyButton");
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_FALSE(answer.Result());
    // A refused purchase takes nothing, not even a part of the price.
    EXPECT_EQ(currency->hard, 39);
    Seconds(0.5f);
    EXPECT_TRUE(shop->tabs.empty()) << "not before the main screen is back";
    // The main and interaction screens; a third would be a shop opened too early.
    EXPECT_EQ(Screens().StackSize(), 2u);

    // Uncovers the main screen. The waiting task sees it within the next few frames and opens the
    // shop.
    Screens().Pop();
    Seconds(0.1f);
    // One entry: the tab is selected once, not on each frame of the wait.
    EXPECT_EQ(shop->tabs, std::vector<OffersSystem::FeatureType>{OffersSystem::FeatureType::HardCurrency});
    EXPECT_NE(dynamic_cast<UI::Root::Screens::ShopScreen*>(Screens().Current()), nullptr);
}

TEST_F(BrokenModalTest, ATimeUpBehindAnotherModalClosesOnlyThisModal) {
    // Queued first, so it is the current modal and the broken one waits behind it.
    auto& front = Modals().Enqueue<UI::Root::Modals::Components::DefaultModal>();
    BrokenModal& modal = Open(600);
    engine::Task<bool> answer = modal.GetAwaiter();
    Seconds(0.5f);
    timers->Expire(TIMER_KEY);
    // The modal has not reached the front, yet its controller already listens to the timer and can
    // answer.
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_TRUE(answer.Result());
    EXPECT_EQ(Modals().Current(), &front) << "the modal in front stays";
    // The answered modal keeps its place behind the front one instead of being pulled out of the
    // middle.
    EXPECT_EQ(Modals().QueueSize(), 2u);

    Modals().Dequeue();  // the front one closes: the broken modal goes without showing
    // One Dequeue takes the count from 2 to 0, since the modal behind already has its answer.
    EXPECT_EQ(Modals().QueueSize(), 0u);
    EXPECT_EQ(Modals().Current(), nullptr);
}

TEST_F(BrokenModalTest, TheRewardedAdvertRepairsOnlyWhenWatchedAndALateResultChangesNothing) {
    BrokenModal& modal = Open(600);
    engine::Task<bool> answer = modal.GetAwaiter();
    Seconds(1.5f);
    Tap(modal, "Popup/RewardButton");
    // The waiting coroutine resumes inside this call, so the answer can be checked without running
    // a frame.
    ads->advert->TrySetResult(false);
    EXPECT_FALSE(answer.IsCompleted()) << "a skipped advert leaves the modal open";
    // The second press makes a new advert source; the first one already has its result.
    Tap(modal, "Popup/RewardButton");
    ads->advert->TrySetResult(true);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_TRUE(answer.Result());

    // A second modal behind a closing one: a later result of the first closes nothing else.
    BrokenModal& next = Open(600);
    // No frame has run since the modal answered true, so it is still closing when this second
    // answer and the tap below arrive.
    modal.CloseWithResult(false);
    Tap(modal, "Popup/CloseButton");
    Seconds(1.0f);
    // If a late answer closed whatever is in front, this modal would be gone as well.
    EXPECT_EQ(Modals().Current(), &next);
}

TEST_F(BrokenModalTest, WithoutARepairTimerOrWithOneAlreadyUpTheRideCountsAsRepairedAtOnce) {
    // Has to exist before the modal opens, because the warning is logged while the controller
    // initialises.
    engine::LogCapture log;
    // The answer is given during Enqueue, before the awaiter is taken, and the task must still
    // come out completed.
    engine::Task<bool> answer = Open(-1).GetAwaiter();
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_TRUE(answer.Result());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no repair timer"));
    Seconds(1.0f);
    EXPECT_EQ(Modals().QueueSize(), 0u);

    timers->SetupTimer(TIMER_KEY, engine::DateTime::UtcNow().AddSeconds(5));
    // The listeners have run before the modal exists, so one added later would not be called; the
    // controller has to notice from the time left.
    timers->Expire(TIMER_KEY);  // its time-up has been told already
    // The negative value keeps Open from replacing the expired timer with a running one.
    engine::Task<bool> late = Open(-1).GetAwaiter();
    ASSERT_TRUE(late.IsCompleted());
    EXPECT_TRUE(late.Result());
    Seconds(1.0f);
    EXPECT_EQ(Modals().QueueSize(), 0u);
}

}  // namespace
}  // namespace game::Screens
