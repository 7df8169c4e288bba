/*
 * Brings the repair timer, the advert and the purchase together into one true or false answer,
 * given through CloseWithResult. Initialize hooks the buttons, then the timer, and answers at once
 * when there is nothing to wait for; otherwise a frame stream redraws the countdown until
 * LateDispose unhooks it. The handlers share _modal, which can turn null, so they check it before
 * use. A failed purchase hands over to a coroutine that holds nothing of the controller.
 */
#include "game/Hud/Screens/BrokenModalController.h"

#include <exception>
#include <functional>
#include <utility>

#include "engine/async/Wait.h"
#include "engine/async/WithCancellation.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/json/EnumNames.h"
#include "engine/rx/FrameStreams.h"
#include "game/Hud/UI/Root/Screens/MainScreen.h"
#include "game/Hud/UI/Root/Screens/ShopScreen/ShopScreen.h"

namespace game::Screens {

using Core::Currency::CurrencyType;
using UI::Root::Modals::BrokenModal;

namespace {

// Looks at the top screen alone: a main screen covered by another one does not count.
bool IsMainScreen(const Navigation::Stack::StackNavigator& navigator) {
    return dynamic_cast<UI::Root::Screens::MainScreen*>(navigator.Current()) != nullptr;
}

void OpenHardCurrencyShop(Navigation::Stack::StackNavigator& navigator,
                          const std::shared_ptr<OffersSystem::IShopService>& shop) {
    // The tab is picked before the screen is pushed. Without a shop service the screen still
    // opens, with no tab picked here.
    if (shop) {
        shop->SelectTab(OffersSystem::FeatureType::HardCurrency);
    }
    navigator.Push<UI::Root::Screens::ShopScreen>();
}

// Outlives the modal: it ends with the game navigator (or the frame loop), whichever goes first.
engine::Task<void> OpenShopOnMainScreen(std::weak_ptr<Navigation::Stack::StackNavigator> navigator,
                                        std::weak_ptr<OffersSystem::IShopService> shop) {
    // The weak pointer lets the wait run without keeping the navigator alive. A navigator that is
    // gone also ends the wait, and the lock below then finds nothing to open.
    std::function<bool()> mainScreenShows = [navigator] {
        const auto stack = navigator.lock();
        return !stack || IsMainScreen(*stack);
    };
    // NoThrow reports a wait that was cut short as a status, so no exception leaves this forgotten
    // task.
    const engine::WaitStatus waited = co_await engine::WaitUntil(std::move(mainScreenShows)).NoThrow();
    if (waited != engine::WaitStatus::Completed) {
        co_return;
    }
    if (const std::shared_ptr<Navigation::Stack::StackNavigator> stack = navigator.lock()) {
        OpenHardCurrencyShop(*stack, shop.lock());
    }
}

}  // namespace

std::string BrokenModalController::FormatTimeLeft(int seconds) {
    if (seconds < 0) {
        seconds = 0;
    }
    // For 7384 seconds: 2 hours, then 184 / 60 = 3 minutes, then 4 seconds, so "02:03:04". A
    // negative input has become 0 by here.
    return engine::Format("{0:00}:{1:00}:{2:00}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

void BrokenModalController::Initialize() {
    _modal = engine::Ref<BrokenModal>(Get<BrokenModal>().get());
    if (!_modal) {
        return;
    }
    BrokenModal& modal = *_modal;
    _reward = modal.RewardButtonClick.Add(this, &BrokenModalController::HandleRewardButtonClick);
    _buy = modal.BuyButtonClick.Add(this, &BrokenModalController::HandleBuyButtonClick);
    // Tells LateDispose that both button handles are filled.
    _subscribed = true;
    modal.SetItemSprite(Get<BrokenModalData>()->GetSprite(modal.BreakableType()));

    _timer = Get<Core::Services::Timers::ITimersService>()->GetTimer(modal.TimerKey());
    if (!_timer) {
        // The ride offers the repair only while its timer runs: without it the repair is due.
        engine::Log::Warning("BrokenModal: no repair timer {0} for {1}; the ride counts as repaired",
                             modal.TimerKey(), engine::EnumToString(modal.BreakableType()));
        modal.SetTimerText(FormatTimeLeft(0));
        modal.CloseWithResult(true);
        return;
    }
    if (_timer->TimeLeftMilliseconds() <= 0) {
        // Already up: its time-up listeners have run, this one would wait forever.
        engine::Log::Info("BrokenModal: the repair timer {0} is already up", modal.TimerKey());
        modal.SetTimerText(FormatTimeLeft(0));
        // Dropped because no time-up listener was added, so LateDispose has none to remove.
        _timer.reset();
        modal.CloseWithResult(true);
        return;
    }
    _timeIsUp = _timer->AddOnTimeIsUpListener(this, &BrokenModalController::HandleTimeIsUp);
    // Fills the text now instead of leaving the template's own until the next update.
    RefreshTimer();
    engine::Log::Info("BrokenModal: {0} for {1}, repair in {2}", engine::EnumToString(modal.BreakableType()),
                      modal.RepairPrice(), FormatTimeLeft(_timer->TimeLeft()));
    // The callback holds a bare this, so LateDispose must end the stream before the controller
    // goes.
    _disposable = engine::EveryUpdate().Subscribe([this](engine::Unit) { RefreshTimer(); });
}

void BrokenModalController::LateDispose() {
    if (_subscribed) {
        _subscribed = false;
        // The modal may already be destroyed, and its events with it.
        if (BrokenModal* modal = _modal.Get()) {
            modal->RewardButtonClick.Remove(_reward);
            modal->BuyButtonClick.Remove(_buy);
        }
    }
    if (_timer) {
        _timer->RemoveOnTimeIsUpListener(_timeIsUp);
        _timer.reset();
    }
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

void BrokenModalController::RefreshTimer() {
    BrokenModal* modal = _modal.Get();
    if (_timer && modal) {
        modal->SetTimerText(FormatTimeLeft(_timer->TimeLeft()));
    }
}

void BrokenModalController::HandleTimeIsUp() {
    engine::Log::Info("BrokenModal: the repair timer ran out");
    if (BrokenModal* modal = _modal.Get()) {
        modal->CloseWithResult(true);
    }
}

void BrokenModalController::HandleRewardButtonClick() {
    // The click returns at once; ShowRewarded answers the modal when the advert ends.
    ShowRewarded().Forget();
}

engine::Task<void> BrokenModalController::ShowRewarded() {
    engine::Task<bool> advert = Get<Core::Services::Ads::IAdsService>()->TryShowRewarded();
    // Tied to the controller's lifetime token, so the wait does not run on after it.
    const bool rewarded =
        co_await engine::WithCancellation(std::move(advert), Get<engine::Lifetime>()->Token());
    engine::Log::Info("BrokenModal: rewarded advert {0}", rewarded ? "watched" : "not watched");
    // Read after the wait, because the modal can vanish while the advert plays. An advert not
    // watched leaves it open for another try.
    BrokenModal* modal = _modal.Get();
    if (rewarded && modal) {
        modal->CloseWithResult(true);
    }
}

void BrokenModalController::HandleBuyButtonClick() {
    // A modal that has its answer can still receive a press while it closes; without this check
    // the repair would be charged again.
    if (!_modal || _modal->HasResult()) {
        return;
    }
    BrokenModal& modal = *_modal;
    const int price = modal.RepairPrice();
    if (Get<Core::Currency::ICurrencyService>()->TrySubtractCurrency(CurrencyType::HARD, price)) {
        engine::Log::Info("BrokenModal: repair paid ({0})", price);
        modal.CloseWithResult(true);
        return;
    }
    engine::Log::Info("BrokenModal: repair not paid ({0}); the shop opens on the main screen", price);
    // Answered before the shop is dealt with, so whoever awaits the modal hears false without
    // waiting for the main screen.
    modal.CloseWithResult(false);
    const auto& navigator = Get<GameNavigator>();
    const auto& shop = Get<engine::Optional<OffersSystem::IShopService>>();
    if (IsMainScreen(*navigator)) {
        OpenHardCurrencyShop(*navigator, shop);
        return;
    }
    OpenShopOnMainScreen(navigator, shop).Forget();
}

}  // namespace game::Screens
