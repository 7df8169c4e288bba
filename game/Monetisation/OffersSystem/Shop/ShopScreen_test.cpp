/*
 * Runs the real screen, controller, shop service and navigator against fake services and a fake
 * clock. The fixture binds everything in its constructor; a test then adjusts the fakes, calls
 * Open, presses buttons and reads back cells, balances and log entries. Two kinds of time are in
 * play: Frames drives animations, countdowns and closing, while _clock->Advance moves the time
 * that claims are measured by. The fakes live as long as the fixture, so what one opening of the
 * shop stores is there for the next.
 */
#include "game/Hud/UI/Root/Screens/ShopScreen/ShopScreen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/ClockOverride.h"
#include "engine/core/FakeClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "game/Core/Services/Ads/IAdsMonetizationService.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Data/ICurrencyService.h"
#include "game/Hud/UI/UiTesting_test.h"
#include "game/Monetisation/OffersSystem/IOffersService.h"
#include "game/Monetisation/OffersSystem/OfferJson.h"
#include "game/Monetisation/OffersSystem/Shop/ShopScreenController.h"
#include "game/Monetisation/OffersSystem/ShopService.h"
#include "packages/navigation/Stack/StackNavigatorInstaller.h"

namespace game::OffersSystem {
namespace {

using Core::Currency::CurrencyType;
using ::testing::ElementsAre;
using UI::Root::Screens::RewardedShopItem;
using UI::Root::Screens::ShopItem;
using UI::Root::Screens::ShopScreen;
using UI::Root::Screens::ShopSettings;
using UI::Root::Screens::ShopSettingsByTabType;

// Remote config answered from a map of strings. A key absent from Values gives an empty variant
// and a false HasValue, so a test sets just the keys it needs.
class FakeRemote final : public Core::Services::RemoteConfig::IRemoteConfigService {
public:
    std::map<std::string, std::string> Values;
    engine::Task<void> InitializationAwaiter() override { return engine::Task<void>::Completed(); }
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }

protected:
    Core::Services::RemoteConfig::ParameterVariant GetValue(std::string_view key) override {
        // The map's default comparison takes no string_view, so the key is copied into a string
        // for the lookup.
        auto it = Values.find(std::string(key));
        return it == Values.end() ? Core::Services::RemoteConfig::ParameterVariant()
                                  : Core::Services::RemoteConfig::ParameterVariant(it->second);
    }
    bool HasValue(std::string_view key) override { return Values.contains(std::string(key)); }
};

// The catalogue, with every purchase asked for recorded.
class FakeOffers final : public IOffersService {
public:
    std::vector<Offer> Catalogue;
    std::vector<std::string> Asked;
    const std::vector<Offer>& Offers() const override { return Catalogue; }
    engine::ReactiveProperty<Offer>& OfferReceiveObservable() override { return _received; }
    std::optional<std::string> GetPrice(const Offer& offer) const override {
        return GetPriceByProductId(offer.productId);
    }
    std::optional<std::string> GetPriceByOfferId(const std::string&) const override { return std::nullopt; }
    // The two price lookups answer in different forms, so a cell's text shows which one was used:
    // "$gems.small" can come only from the product id, "50" only from the fake product id.
    std::optional<std::string> GetPriceByProductId(const std::string& id) const override { return "$" + id; }
    std::optional<std::string> GetPriceByFakeProductId(const std::string&) const override { return "50"; }
    std::optional<std::string> GetProductIdByOfferId(const std::string&) const override {
        return std::nullopt;
    }
    Offer GetOfferByProductId(const std::string&) const override { return {}; }
    Offer GetOfferByOfferId(const std::string& id) const override {
        for (const auto& offer : Catalogue) {
            if (offer.id == id) {
                return offer;
            }
        }
        // An unknown id gives a default Offer, not an error.
        return {};
    }
    std::string GetDescription(const std::string&) const override { return {}; }
    engine::Task<bool> TryReceiveOffer(const std::string& id, bool force) override {
        // A forced request is recorded with a suffix, so a match on the plain ids also proves that
        // force was false.
        Asked.push_back(id + (force ? " forced" : ""));
        return engine::Task<bool>::FromResult(true);
    }
    engine::Task<void> StartSubscriptionUpgradeProcess(const std::string&, const std::string&) override {
        return engine::Task<void>::Completed();
    }

private:
    engine::ReactiveProperty<Offer> _received{Offer{}};
};

// A rewarded advert that ends when the test says.
class FakeAds final : public Core::Services::Ads::IAdsMonetizationService {
public:
    std::vector<std::string> Placements;
    // Belongs to the latest advert and is null until the first one is asked for. A test ends that
    // advert with SetResult: true for watched to the reward, false for not.
    std::shared_ptr<engine::TaskCompletionSource<bool>> Pending;
    void Bootstrap() override {}
    bool IsAdsEnabled() const override { return true; }
    bool IsBannerActive() const override { return false; }
    void SetAdsEnabled(bool) override {}
    void DisableAdsTemp(double) override {}
    void HideBanner() override {}
    void ShowBanner() override {}
    engine::Task<bool> TryShowInterstitial(std::string_view) override {
        return engine::Task<bool>::FromResult(false);
    }
    engine::Task<bool> TryShowRewarded(std::string_view placement) override {
        Placements.emplace_back(placement);
        // A new source for each request, since a completed one cannot be used for a second advert.
        Pending = std::make_shared<engine::TaskCompletionSource<bool>>();
        return Pending->GetTask();
    }
};

class FakeCurrency final : public Core::Currency::ICurrencyService {
public:
    int soft = 0;
    int hard = 0;
    engine::Event<CurrencyType, int>& CurrencyChanged() override { return _changed; }
    int GetCurrencyAmount(CurrencyType type) const override {
        // Any type other than SOFT is counted as hard, here and in SetCurrency.
        return type == CurrencyType::SOFT ? soft : hard;
    }
    void SetCurrency(CurrencyType type, int value) override {
        (type == CurrencyType::SOFT ? soft : hard) = value;
    }
    void AddCurrency(CurrencyType type, int value) override {
        SetCurrency(type, GetCurrencyAmount(type) + value);
    }
    bool TrySubtractCurrency(CurrencyType, int) override { return false; }
    int GetRequiredSoftValue(int) const override { return 0; }

private:
    engine::Event<CurrencyType, int> _changed;
};

// Keeps save packages in memory for the whole test. This is what lets a shop opened again find the
// claim made in the one before it.
class MemorySaving final : public Core::Services::Saving::ISavingService {
public:
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }

    void Save() override {}

protected:
    std::shared_ptr<void> GetPackageOfType(const std::string& key, const engine::FieldType&,
                                           const std::function<std::shared_ptr<void>()>& make) override {
        // A new key first gets an empty pointer, which make then fills once. Later requests return
        // the same object, so a claim time written by one controller is read by the next.
        std::shared_ptr<void>& package = _packages[key];
        if (!package) {
            package = make();
        }
        return package;
    }

private:
    std::map<std::string, std::shared_ptr<void>> _packages;
};

// Returns an empty string when the file cannot be opened. The callers pass relative paths, so the
// tests depend on being run from the directory that holds content.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A fixed start time keeps the expected countdowns independent of the machine's clock.
const engine::DateTime START = engine::DateTime::FromUnixMilliseconds(1'800'000'000'000);

// The shipped shop and cell templates over a catalogue of three coin packs and two gem packs.
class ShopScreenTest : public ::testing::Test {
protected:
    // Tests change the remote values and settings after this body and before Open, because they
    // are read when the shop is built.
    ShopScreenTest() {
        _screenTemplate =
            UI::Testing::TemplateFromJson("ShopScreen", ReadFile("content/templates/ShopScreen.json"));
        _settings->_shopItem = engine::TemplateName("PF_ShopItem");
        _settings->ShopItemTemplate =
            UI::Testing::TemplateFromJson("PF_ShopItem", ReadFile("content/templates/PF_ShopItem.json"));
        ShopSettingsByTabType coins;
        coins._featureType = FeatureType::SoftCurrency;
        // Makes the coin cells show the price icon, seen as "+icon" in the text from Cells; the
        // gem settings leave it unset.
        coins._usePriceIcon = true;
        for (int i = 0; i < 3; ++i) {
            coins.ItemIconSprites.push_back(engine::Sprite::Create(nullptr, engine::Rect(0, 0, 1, 1)));
        }
        ShopSettingsByTabType gems;
        gems._featureType = FeatureType::HardCurrency;
        // One picture for two gem packs, on purpose: the second gem cell runs past the list and
        // covers the case of an empty icon.
        gems.ItemIconSprites.push_back(engine::Sprite::Create(nullptr, engine::Rect(0, 0, 1, 1)));
        _settings->_tabsSettings = {coins, gems};

        _offers->Catalogue = OfferJson::DecodeOffers(R"([
            {"id": "coinsSmall", "productId": "coins.small", "type": 4, "features": [{"type": 0, "Value": 500}]},
            {"id": "coinsMedium", "productId": "coins.medium", "type": 4, "features": [{"type": 0, "Value": 1200}]},
            {"id": "coinsLarge", "productId": "coins.large", "type": 4, "features": [{"type": 0, "Value": 3000}]},
            {"id": "gemsSmall", "productId": "gems.small", "type": 0, "features": [{"type": 1, "Value": 100}]},
            {"id": "gemsLarge", "productId": "gems.large", "type": 0, "features": [{"type": 1, "Value": 600}]}])");
        // Picks the offers for each section by id, so the ids must match the catalogue above. Type
        // 0 is the coin list and type 1 the gem list.
        _remote->Values["shopOffers"] =
            R"([{"FeatureType": 0, "OffersIds": ["coinsSmall", "coinsMedium", "coinsLarge"]},
                                            {"FeatureType": 1, "OffersIds": ["gemsSmall", "gemsLarge"]}])";
        // Used twice by the tests: as the amount written on the daily cell and as the hard
        // currency a watched advert adds.
        _remote->Values["hardForRewardInShop"] = "5";

        engine::GameObject& root = engine::GameObject::Create("GameScreens");
        auto& installer = root.AddComponent<Navigation::Stack::StackNavigatorInstaller>();
        // The controller asks for its navigator by this id, and so does Navigator() below. With
        // another id the close button would find no navigator to pop.
        installer.SetNavigatorId(Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal);
        installer.Settings().ScreensTemplates.emplace_back(&_screenTemplate->Root());
        _project.Bind<Core::Services::RemoteConfig::IRemoteConfigService>().FromInstance(_remote);
        _project.Bind<IOffersService>().FromInstance(_offers);
        _project.Bind<Core::Services::Ads::IAdsMonetizationService>().FromInstance(_ads);
        _project.Bind<Core::Currency::ICurrencyService>().FromInstance(_currency);
        _project.Bind<Core::Services::Saving::ISavingService>().FromInstance(_saving);
        _project.BindInstance(_settings);
        _project.BindInterfacesAndSelfTo<ShopService, IShopService>().AsSingle();
        _project.Install(installer);
    }

    Navigation::Stack::StackNavigator& Navigator() {
        return *_project.Resolve<Navigation::Stack::StackNavigator>(
            Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal);
    }
    ShopScreen& Open(FeatureType tab = FeatureType::SoftCurrency) {
        // Must come before Push: the controller reads the opening tab while the screen is being
        // set up.
        _project.Resolve<ShopService>()->SelectTab(tab);
        ShopScreen& screen = Navigator().Push<ShopScreen>();
        Frames(2);
        return screen;
    }
    void Close() {
        Navigator().Pop();
        // Half a second of frames, so that the closing screen is finished before a test goes on.
        Frames(30);
    }
    void Frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            _runtime.Frame(seconds);
        }
    }
    // Finds the cell by its path in the template, so renaming or moving any object on that path
    // breaks every test that uses it.
    static RewardedShopItem& Daily(ShopScreen& screen) {
        return *screen.GetGameObject()
                    .GetTransform()
                    .Find("Strip/Viewport/Content/Gems/DailyCell")
                    ->GetGameObject()
                    .GetComponent<RewardedShopItem>();
    }
    // One line of text per item, such as "coinsSmall 500 for 50 +icon": offer id, amount, price,
    // and whether the price icon is active. The daily cell is not among Items() and has to be
    // checked through Daily.
    static std::vector<std::string> Cells(ShopScreen& screen) {
        std::vector<std::string> out;
        for (const auto& item : screen.Items()) {
            out.push_back(item->OfferId() + " " + item->AmountText()->GetText() + " for " +
                          item->PriceText()->GetText() +
                          (item->PriceIcon()->GetGameObject().ActiveSelf() ? " +icon" : ""));
        }
        return out;
    }

    engine::LogCapture _log;
    std::shared_ptr<engine::FakeClock> _clock = std::make_shared<engine::FakeClock>(START);
    // Members are built from top to bottom and destroyed in reverse. The override therefore
    // follows the clock it installs, and stands before the runtime and the container so that it is
    // active for their whole life.
    engine::ClockOverride _clockOverride{_clock};
    engine::Runtime _runtime;
    engine::DiContainer _project;
    std::shared_ptr<engine::Template> _screenTemplate;
    std::shared_ptr<ShopSettings> _settings = std::make_shared<ShopSettings>();
    std::shared_ptr<FakeRemote> _remote = std::make_shared<FakeRemote>();
    std::shared_ptr<FakeOffers> _offers = std::make_shared<FakeOffers>();
    std::shared_ptr<FakeAds> _ads = std::make_shared<FakeAds>();
    std::shared_ptr<FakeCurrency> _currency = std::make_shared<FakeCurrency>();
    std::shared_ptr<MemorySaving> _saving = std::make_shared<MemorySaving>();
};

TEST_F(ShopScreenTest, OneCellPerItemInItsSectionWithItsPictureAmountAndPrice) {
    ShopScreen& shop = Open();
    // Five offers give five entries, coins first and then gems, in the order of the remote lists.
    EXPECT_THAT(Cells(shop), ElementsAre("coinsSmall 500 for 50 +icon", "coinsMedium 1200 for 50 +icon",
                                         "coinsLarge 3000 for 50 +icon", "gemsSmall 100 for $gems.small",
                                         "gemsLarge 600 for $gems.large"));
    // The n-th cell shows the n-th picture of its section; past the pictures the icon is empty.
    EXPECT_EQ(shop.Items()[2]->ItemIcon()->GetSprite(), _settings->_tabsSettings[0].ItemIconSprites[2]);
    EXPECT_EQ(shop.Items()[3]->ItemIcon()->GetSprite(), _settings->_tabsSettings[1].ItemIconSprites[0]);
    EXPECT_EQ(shop.Items()[4]->ItemIcon()->GetSprite(), nullptr);
    const engine::Transform& gems = *shop.GetGameObject().GetTransform().Find("Strip/Viewport/Content/Gems");
    EXPECT_EQ(shop.Items()[3]->GetTransform().Parent(), &gems);
    // The daily cell first in the gems section, with the remote amount.
    EXPECT_EQ(&gems.GetChild(0), &Daily(shop).GetTransform());
    // The reward count is above zero in this fixture, and the cell is expected to be visible.
    EXPECT_TRUE(Daily(shop).GetGameObject().ActiveSelf());
    EXPECT_EQ(Daily(shop).AmountText()->GetText(), "5");
}

TEST_F(ShopScreenTest, ATappedCellBuysItsOfferOnceAndTheShopStaysOpen) {
    ShopScreen& shop = Open();
    shop.Items()[1]->Button()->Press();
    shop.Items()[4]->Button()->Press();
    // One coin cell and one gem cell, so both kinds of price are shown to reach the offers service
    // through the same event. Two entries for two presses rule out a double purchase.
    EXPECT_THAT(_offers->Asked, ElementsAre("coinsMedium", "gemsLarge"));
    // Time for a wrongly started close to take effect before the current screen is checked.
    Frames(10);
    EXPECT_EQ(Navigator().Current(), &shop);
    // The press goes through CloseClicked to HandleClose, which pops because the shop is the
    // current screen.
    shop.GetGameObject()
        .GetTransform()
        .Find("CloseButton")
        ->GetGameObject()
        .GetComponent<engine::ui::Button>()
        ->Press();
    Frames(30);
    EXPECT_EQ(Navigator().StackSize(), 0u);
}

TEST_F(ShopScreenTest, TheOpeningTabIsSelectedAndATapOnTheSelectedTabChangesNothing) {
    ShopScreen& shop = Open(FeatureType::HardCurrency);
    ASSERT_NE(shop.SelectedTab(), nullptr);
    EXPECT_EQ(shop.SelectedTab()->ConnectedFeatureType(), FeatureType::HardCurrency);
    // 30 frames make half a second, enough for the background fade to reach full alpha.
    Frames(30);
    EXPECT_FLOAT_EQ(shop.TabBackground()->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(shop.TabBackground()->GetColor().r, shop.Tabs()[1]->BackColor().r);
    EXPECT_TRUE(shop.Tabs()[1]->Button()->Back()->GetGameObject().ActiveSelf());

    shop.Tabs()[1]->Button()->Button()->Press();
    // A fade starts from alpha 0, as the press on the other tab below shows, so an alpha still at
    // 1 means none was started.
    EXPECT_FLOAT_EQ(shop.TabBackground()->GetColor().a, 1.0f);  // no second fade

    shop.Tabs()[0]->Button()->Button()->Press();
    EXPECT_EQ(shop.SelectedTab(), shop.Tabs()[0].Get());
    EXPECT_FLOAT_EQ(shop.TabBackground()->GetColor().a, 0.0f);  // fading in
    Frames(30);
    // The highlight of the tab that was left is checked only after the frames have run, when the
    // change of tab is complete.
    EXPECT_FALSE(shop.Tabs()[1]->Button()->Back()->GetGameObject().ActiveSelf());
    Close();
    // The first opening asked for gems. This one asks for coins and gets them, so the opening tab
    // is taken anew each time.
    EXPECT_EQ(Open().SelectedTab()->ConnectedFeatureType(), FeatureType::SoftCurrency);
}

TEST_F(ShopScreenTest, TheDailyCellGivesItsGemsOnceADayForAWatchedAdvert) {
    // First launch: available at once.
    ShopScreen& shop = Open();
    RewardedShopItem& daily = Daily(shop);
    // No package is saved yet, so the claim time defaults to 30 days ago and the wait is long
    // over.
    EXPECT_TRUE(daily.Button()->Interactable());
    EXPECT_EQ(daily.PriceText()->GetText(), "FREE");

    // An advert not watched to its end gives nothing.
    daily.Button()->Press();
    // The press reaches TryShowRewarded at once, so Pending is already set here without running a
    // frame.
    _ads->Pending->SetResult(false);
    Frames(2);
    EXPECT_EQ(_currency->hard, 0);
    EXPECT_TRUE(daily.Button()->Interactable());

    daily.Button()->Press();
    _ads->Pending->SetResult(true);
    Frames(2);
    // Two requests prove that the unwatched advert released the _claiming guard; otherwise the
    // second press would have returned early.
    EXPECT_THAT(_ads->Placements, ElementsAre("shop_rewarded", "shop_rewarded"));
    EXPECT_EQ(_currency->hard, 5);
    EXPECT_FALSE(daily.Button()->Interactable());
    EXPECT_TRUE(daily.IsCountingDown());
    // The countdown starts from 86400 seconds. A frame is enough to bring it just below that, and
    // the text drops the fraction.
    EXPECT_EQ(daily.PriceText()->GetText(), "23:59:59");
    Close();

    // 23 hours later: about an hour to wait.
    _clock->Advance(engine::TimeSpan::FromHours(23));
    // A new controller and cell, with nothing but the saved claim time to go by. 24 h less 23 h
    // leaves 3600 s, and the two frames in Open take it to about 3599.97 s. Comparing "00:59"
    // alone leaves the seconds free.
    ShopScreen& later = Open();
    EXPECT_FALSE(Daily(later).Button()->Interactable());
    EXPECT_EQ(Daily(later).PriceText()->GetText().substr(0, 5), "00:59");
    Close();

    // The countdown reaching zero with the shop open: the start text back, the button still off.
    _clock->Advance(engine::TimeSpan::FromMinutes(59) + engine::TimeSpan::FromSeconds(50));
    // 23 h and 59 min 50 s have passed since the claim, so 10 s remain. Two frames make that about
    // 9.97 s, which is cut to 9.
    ShopScreen& last = Open();
    EXPECT_EQ(Daily(last).PriceText()->GetText(), "00:00:09");
    // 660 frames at 1/60 s are 11 seconds, a second more than the countdown needs.
    Frames(11 * 60);
    EXPECT_EQ(Daily(last).PriceText()->GetText(), "FREE");
    EXPECT_FALSE(Daily(last).IsCountingDown());
    EXPECT_FALSE(Daily(last).Button()->Interactable());
    Close();

    // 24 hours after the claim: available.
    _clock->Advance(engine::TimeSpan::FromSeconds(10));
    // 23 h + 59 min 50 s + 10 s is exactly 24 h, so this also checks that the limit itself counts
    // as waited out. Opening the shop again is what runs Setup and turns the button on.
    EXPECT_TRUE(Daily(Open()).Button()->Interactable());
}

TEST_F(ShopScreenTest, AnAdvertThatEndsAfterTheShopClosedStillGivesItsGems) {
    ShopScreen& shop = Open();
    Daily(shop).Button()->Press();
    // Closing cancels the wait in ClaimRewarded but not WatchForReward, which still waits for
    // Pending.
    Close();
    // Resumes WatchForReward after its screen has closed. It adds the currency and stores the time
    // through the references it owns.
    _ads->Pending->SetResult(true);
    Frames(2);
    EXPECT_EQ(_currency->hard, 5);
    EXPECT_FALSE(Daily(Open()).Button()->Interactable()) << "the claim is stored: the cell waits";
}

TEST_F(ShopScreenTest, WithTheSkipFlagTheDailyCellStaysAvailableAfterAClaim) {
    // Set before Open because the controller reads the flag once, in Initialize. The text must
    // equal TIMER_SKIP_KEY.
    _remote->Values["skip_shop_rewarded_timer"] = "true";
    ShopScreen& shop = Open();
    Daily(shop).Button()->Press();
    _ads->Pending->SetResult(true);
    Frames(2);
    EXPECT_EQ(_currency->hard, 5);
    // The claim time is stored as usual, but Setup also receives the skip flag, so the fresh claim
    // starts no wait.
    EXPECT_TRUE(Daily(shop).Button()->Interactable());
    EXPECT_FALSE(Daily(shop).IsCountingDown());
}

TEST_F(ShopScreenTest, AClockSetBackWaitsOneDayAtMost) {
    ShopScreen& shop = Open();
    Daily(shop).Button()->Press();
    _ads->Pending->SetResult(true);
    Frames(2);
    Close();
    // The time since the claim becomes -48 h. Taking that from 24 h would give a wait of 72 h; the
    // expected text shows it held to 24 h, less the two frames in Open.
    _clock->Advance(-engine::TimeSpan::FromHours(48));
    // The claim lies ahead of the clock: one whole day to wait, not three.
    EXPECT_EQ(Daily(Open()).PriceText()->GetText(), "23:59:59");
}

TEST_F(ShopScreenTest, ItemsTheTemplateCannotShowAreLeftOutWithAnError) {
    _remote->Values["shopOffers"] = R"([{"FeatureType": 0, "OffersIds": ["coinsSmall"]},
                                        {"FeatureType": 1, "OffersIds": ["gemsSmall"]}])";
    // Removes the last entry, which is the gem one, so this relies on the order coins, gems set in
    // the constructor.
    _settings->_tabsSettings.pop_back();  // no looks for gems
    ShopScreen& shop = Open();
    // The gem offer is still in the remote list and the catalogue. Only its looks are absent, and
    // the coin cell is not affected.
    EXPECT_THAT(Cells(shop), ElementsAre("coinsSmall 500 for 50 +icon"));
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "no looks for the type HardCurrency"));

    // No section for a type: the whole list is left out.
    _log.Clear();
    // Called on the screen directly, past the shop service and the controller, to hand it a type
    // that has no section in the template.
    shop.ConstructOffers({ShopOfferData{"x", "1", FeatureType::NoAds, 1}});
    // The one coin cell from Open is still there: a rejected list adds nothing and removes
    // nothing.
    EXPECT_EQ(shop.Items().size(), 1u);
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "no section for the items of type NoAds"));
}

TEST(RewardedShopItemTest, TheCountdownText) {
    // Fractions are cut off, not rounded: 86399.9 becomes 86399 = 23 * 3600 + 59 * 60 + 59.
    // Rounding up would show a full 24 hours.
    EXPECT_EQ(RewardedShopItem::FormatCountdown(86399.9f), "23:59:59");
    EXPECT_EQ(RewardedShopItem::FormatCountdown(3600.0f), "01:00:00");
    // 61.5 is cut to 61, one minute and one second, and each part is padded to two digits.
    EXPECT_EQ(RewardedShopItem::FormatCountdown(61.5f), "00:01:01");
    // A countdown that overshoots zero within a frame must not show negative parts, so anything
    // below zero reads as zero.
    EXPECT_EQ(RewardedShopItem::FormatCountdown(-3.0f), "00:00:00");
}

}  // namespace
}  // namespace game::OffersSystem
