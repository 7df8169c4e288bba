/*
 * Connects the exchange pop-up to the currency service: it fills in the texts on load and, on
 * accept, either trades hard for soft currency or leads to the shop. Initialize subscribes to the
 * pop-up's three events and keeps their handles, and closing or late disposal, whichever is first,
 * removes them. The screen is reached through a Ref that is tested at each use.
 */
#include "game/Hud/UI/Root/PopUps/CurrencyExchangeScreenController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/Hud/UI/Root/Screens/ShopScreen/ShopScreen.h"

namespace game::UI::Root::PopUps {

using Core::Currency::CurrencyType;

void CurrencyExchangeScreenController::Initialize() {
    _screen = engine::Ref<CurrencyExchangeScreen>(Get<CurrencyExchangeScreen>().get());
    CurrencyExchangeScreen* screen = _screen.Get();
    if (!screen) {
        return;
    }
    _loaded = screen->OnScreenLoaded.Add(this, &CurrencyExchangeScreenController::HandleScreenLoaded);
    _accept = screen->AcceptButtonClicked.Add(this, &CurrencyExchangeScreenController::HandleAccept);
    _close = screen->OnClose.Add(this, &CurrencyExchangeScreenController::HandleClose);
    _subscribed = true;
    // Built after the object was enabled: the announcement has passed already.
    if (screen->IsActiveAndEnabled()) {
        HandleScreenLoaded();
    }
}

void CurrencyExchangeScreenController::LateDispose() {
    Unsubscribe();
}

void CurrencyExchangeScreenController::Unsubscribe() {
    // Both HandleClose and LateDispose come here, so the second call must do nothing.
    if (!_subscribed) {
        return;
    }
    _subscribed = false;
    if (CurrencyExchangeScreen* screen = _screen.Get()) {
        screen->OnScreenLoaded.Remove(_loaded);
        screen->AcceptButtonClicked.Remove(_accept);
        screen->OnClose.Remove(_close);
    }
}

void CurrencyExchangeScreenController::HandleScreenLoaded() {
    CurrencyExchangeScreen* screen = _screen.Get();
    // Without bound data the texts stay as they are.
    if (!screen || !screen->Data()) {
        return;
    }
    screen->UpdateView(static_cast<float>(screen->Data()->RequiredHardAmout),
                       static_cast<float>(screen->Data()->ConvertedSoftAmount));
}

void CurrencyExchangeScreenController::HandleAccept() {
    CurrencyExchangeScreen* screen = _screen.Get();
    if (!screen || !screen->Data()) {
        engine::Log::Error("CurrencyExchangeScreen: accepted without exchange data; nothing is exchanged");
        return;
    }
    // Copied, so the check and both balance changes use the same amounts.
    const CurrencyExchangeScreenData data = *screen->Data();
    const auto& currency = Get<Core::Currency::ICurrencyService>();
    const int hard = currency->GetCurrencyAmount(CurrencyType::HARD);
    // A balance equal to the price is enough: 5 against 5 trades and leaves 0, while 3 against 5
    // goes to the shop.
    if (hard < data.RequiredHardAmout) {
        // The tab is chosen before the shop screen is pushed. Service and navigator are tested
        // separately, so either step can happen without the other.
        if (const auto& shop = Get<engine::Optional<OffersSystem::IShopService>>()) {
            shop->SelectTab(OffersSystem::FeatureType::HardCurrency);
        }
        if (const auto& navigator =
                Get<engine::Id<Navigation::Stack::StackNavigator,
                               Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>>()) {
            navigator->Push<Screens::ShopScreen>();
        }
        return;
    }
    currency->AddCurrency(CurrencyType::SOFT, data.ConvertedSoftAmount);
    // With 12 hard and a price of 5 this stores 7. The upper bound keeps a negative price from
    // raising the balance.
    currency->SetCurrency(CurrencyType::HARD, std::clamp(hard - data.RequiredHardAmout, 0, hard));
    // Raises OnClose, through which HandleClose unsubscribes this controller.
    screen->Close();
}

void CurrencyExchangeScreenController::HandleClose() {
    Unsubscribe();
}

}  // namespace game::UI::Root::PopUps
