/*
 * Wires one shop screen to the services behind it and takes the wiring apart again. Initialize
 * reads the stored claim time and the skip flag first, because SetupRewarded needs both when the
 * cells are built, and attaches the event handlers last. A claim runs as two nested tasks:
 * ClaimRewarded belongs to the controller and refreshes the daily cell, while the static
 * WatchForReward holds its own references and pays out. The services are optional and tested where
 * they are used, so a missing one costs its own feature and not the screen.
 */
#include "game/Monetisation/OffersSystem/Shop/ShopScreenController.h"

#include <exception>

#include "engine/async/WithCancellation.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/OperationCanceled.h"
#include "game/Core/Services/RemoteConfig/RemoteKeys.h"
#include "game/Monetisation/OffersSystem/Shop/ShopSettingsLoader.h"

namespace game::OffersSystem {

using Core::Services::RemoteConfig::RemoteKeys;
using UI::Root::Screens::RewardedShopItem;
using UI::Root::Screens::ShopScreen;

namespace {

using GameNavigator =
    engine::Id<Navigation::Stack::StackNavigator, Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>;

}  // namespace

void ShopScreenController::Initialize() {
    _screen = engine::Ref<ShopScreen>(Get<ShopScreen>().get());
    ShopScreen* screen = _screen.Get();
    // Without a screen nothing gets wired and _rewardedItem stays empty, so LateDispose later
    // finds nothing to remove.
    if (!screen) {
        return;
    }
    const engine::DateTime now = engine::Clock::UtcNow();
    if (const auto& saving = Get<engine::Optional<Core::Services::Saving::ISavingService>>()) {
        // The container is kept, not only its value, because WatchForReward writes the new claim
        // time through it. The default of 30 days ago is far beyond the one-day wait, so a first
        // claim is possible at once.
        _lastTimeRewardedGot = saving->GetPackage<engine::DateTime>(DAILY_REWARDED_KEY, now.AddDays(-30));
    }
    if (const auto& remote = Get<engine::Optional<Core::Services::RemoteConfig::IRemoteConfigService>>()) {
        // An unreadable flag must not stop the screen from being built, so the exception ends
        // here.
        try {
            _skipRewadedTimer = remote->Get(RemoteKeys::SkipShopRewardedTimer);
        } catch (const std::exception& error) {
            engine::Log::Warning("ShopScreen: {0} unreadable ({1}); the daily timer runs", TIMER_SKIP_KEY,
                                 error.what());
            _skipRewadedTimer = false;
        }
    }

    const auto& shop = Get<engine::Optional<ShopService>>();
    const std::vector<ShopOfferData> soft = shop ? shop->GetSoftOffers() : std::vector<ShopOfferData>{};
    const std::vector<ShopOfferData> hard = shop ? shop->GetHardOffers() : std::vector<ShopOfferData>{};
    if (shop) {
        screen->SetOpeningTab(shop->OpeningTab());
    }
    screen->ConstructOffers(soft);
    // Without a shop service the count is 0, which WatchForReward takes as nothing to add.
    _rewardedItem =
        engine::Ref<RewardedShopItem>(screen->EnableRewardedOffer(shop ? shop->HardForRewardCount() : 0));
    if (RewardedShopItem* item = _rewardedItem.Get()) {
        // Only empty picture slots are filled; a sprite already set on the cell stays.
        if (!item->ClickedButtonSprite) {
            item->ClickedButtonSprite = ShopSettingsLoader::Picture(item->ClickedButtonPicture());
        }
        if (!item->OfferButtonSprite) {
            item->OfferButtonSprite = ShopSettingsLoader::Picture(item->OfferButtonPicture());
        }
        if (engine::ui::Image* icon = item->ItemIcon(); icon && !icon->GetSprite()) {
            icon->SetSprite(ShopSettingsLoader::Picture(item->ItemPicture()));
        }
    }
    SetupRewarded();
    screen->ConstructOffers(hard);
    screen->InitScroll();

    if (RewardedShopItem* item = _rewardedItem.Get()) {
        if (engine::ui::Button* button = item->Button()) {
            button->OnClick().Add(this, &ShopScreenController::HandleRewardedClick);
            // Remembers that the handler was really added, so LateDispose removes it only in that
            // case.
            _rewardedWired = true;
        }
    }
    // These two events are unsubscribed by handle, so both handles must be kept until LateDispose.
    _purchase = screen->InitPurchase.Add(this, &ShopScreenController::HandlePurchase);
    _close = screen->CloseClicked.Add(this, &ShopScreenController::HandleClose);
}

void ShopScreenController::LateDispose() {
    // The screen and the cell are looked up again, since either may be gone before this object is
    // disposed.
    if (ShopScreen* screen = _screen.Get()) {
        screen->InitPurchase.Remove(_purchase);
        screen->CloseClicked.Remove(_close);
    }
    if (RewardedShopItem* item = _rewardedItem.Get(); item && _rewardedWired) {
        if (engine::ui::Button* button = item->Button()) {
            button->OnClick().Remove(this, &ShopScreenController::HandleRewardedClick);
        }
    }
    _rewardedWired = false;
}

void ShopScreenController::SetupRewarded() {
    RewardedShopItem* item = _rewardedItem.Get();
    if (!item) {
        return;
    }
    const engine::DateTime last =
        _lastTimeRewardedGot ? _lastTimeRewardedGot->Item() : engine::Clock::UtcNow().AddDays(-30);
    // Negative when the clock was set back: a claim at 12:00 seen at 10:00 gives -7200 seconds.
    // The raw value is handed on, and the wait is worked out in the cell's Setup.
    const engine::TimeSpan since = engine::Clock::UtcNow() - last;
    item->Setup(std::chrono::duration<double>(since.TotalSeconds()), _skipRewadedTimer);
}

void ShopScreenController::HandlePurchase(const std::string& offerId) {
    if (const auto& offers = Get<engine::Optional<IOffersService>>()) {
        offers->TryReceiveOffer(offerId, false).Forget();
    } else {
        engine::Log::Error("ShopScreen: no offers service; the offer {0} is not bought", offerId);
    }
}

void ShopScreenController::HandleRewardedClick() {
    if (_claiming) {
        return;  // one advert at a time
    }
    // While a claim waits for its advert the guard above returns early, so its task is not
    // overwritten here.
    _rewardedFlow = ClaimRewarded();
}

engine::Task<void> ShopScreenController::ClaimRewarded() {
    auto ads = Get<engine::Optional<Core::Services::Ads::IAdsMonetizationService>>();
    if (!ads) {
        engine::Log::Error("ShopScreen: no advert service; the daily cell gives nothing");
        co_return;
    }
    const auto& shop = Get<engine::Optional<ShopService>>();
    // The coroutine takes its arguments by value and so owns the services and the save container
    // until it ends. The amount is fixed at the tap; a later change of the configured count does
    // not alter this reward.
    engine::Task<bool> reward =
        WatchForReward(std::move(ads), shop ? shop->HardForRewardCount() : 0,
                       Get<engine::Optional<Core::Currency::ICurrencyService>>(), _lastTimeRewardedGot);
    _claiming = true;
    bool watched = false;
    try {
        // Given up when the shop goes; the reward itself runs on.
        engine::Task<bool> answered =
            engine::WithCancellation(std::move(reward), Get<engine::Lifetime>()->Token());
        watched = co_await answered;
    } catch (const engine::OperationCanceled&) {
        // The controller is going away, so neither the flag nor the cell is touched.
        co_return;
    }
    _claiming = false;
    // After an unwatched advert the stored time is unchanged and the cell can be tapped again;
    // after a watched one SetupRewarded reads the time just written.
    if (watched) {
        SetupRewarded();
    }
}

engine::Task<bool> ShopScreenController::WatchForReward(
    std::shared_ptr<Core::Services::Ads::IAdsMonetizationService> ads, int amount,
    std::shared_ptr<Core::Currency::ICurrencyService> currency,
    std::shared_ptr<Core::Services::Saving::ISaveContainer<engine::DateTime>> lastClaim) {
    engine::Task<bool> advert = ads->TryShowRewarded(REWARDED_PLACEMENT);
    const bool watched = co_await advert;
    if (!watched) {
        co_return false;
    }
    if (currency && amount > 0) {
        currency->AddCurrency(Core::Currency::CurrencyType::HARD, amount);
    }
    if (lastClaim) {
        // Read after the advert, so the wait counts from its end and not from the tap.
        lastClaim->SetItem(engine::Clock::UtcNow());
    }
    engine::Log::Info("ShopScreen: the daily cell gave {0} hard currency", amount);
    co_return true;
}

void ShopScreenController::HandleClose() {
    if (const auto& navigator = Get<engine::Optional<GameNavigator>>()) {
        // Pop removes whatever is on top, so it runs only while that is this screen.
        if (ShopScreen* screen = _screen.Get(); screen && navigator->Current() == screen) {
            navigator->Pop();
        }
    }
}

}  // namespace game::OffersSystem
