/*
 * Shows the exchange offer and reports the player's choice, leaving the exchange itself to
 * listeners of its events. Amounts reach it as bound data, and UpdateView turns them into texts.
 * The base's appear animation must finish before the buttons are wired, and OnDestroy undoes both
 * the wiring and the header setup. _buttonsWired keeps adding and removing handlers paired.
 */
#include "game/Hud/UI/Root/PopUps/CurrencyExchangeScreen.h"

#include <cmath>
#include <sstream>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace game::UI::Root::PopUps {

using Components::HeaderComponent::Header;
using Components::HeaderComponent::HeaderSetup;

// Created once and kept, so that OnDestroy removes the very object that Start added to the header.
CurrencyExchangeScreen::CurrencyExchangeScreen()
    : _customHeaderSetup(std::make_shared<HeaderSetup>(false, true, true, false, nullptr)) {}

Navigation::Base::ContextDecorator CurrencyExchangeScreen::Bind(CurrencyExchangeScreenData data) {
    return [data](engine::DiContainer& container) { container.BindInstance(data); };
}

// Never poolable: a pooled pop-up would outlive its closing, and the exchanger opens a new one only
// once the last one is gone.
void CurrencyExchangeScreen::OwnFields(engine::FieldVisitor& v) {
    if (IsPoolable()) {
        engine::Log::Error("CurrencyExchangeScreen: the pop-up cannot be poolable; it is made non-poolable");
        SetPoolable(false);
    }
    v(ENGINE_FIELD(_headerInfo));
    v(ENGINE_FIELD(_tradeInfo));
    v(ENGINE_FIELD(_hardAmount));
    v(ENGINE_FIELD(_softAmount));
    v(ENGINE_FIELD(_acceptButton));
    v(ENGINE_FIELD(_closeButton));
}

std::string CurrencyExchangeScreen::FormatAmount(float amount) {
    // Whole values below a billion print as integers: 150.0 gives "150", while 2.5 goes to the
    // stream and gives "2.5". The finite and size checks keep the cast within long long. The
    // stream keeps six significant digits, so 1234567.5 becomes "1.23457e+06".
    if (std::isfinite(amount) && amount == std::floor(amount) && std::fabs(amount) < 1e9f) {
        return std::to_string(static_cast<long long>(amount));
    }
    std::ostringstream text;
    text << amount;
    return text.str();
}

void CurrencyExchangeScreen::UpdateView(float hardAmount, float softAmount) {
    const std::string hard = FormatAmount(hardAmount);
    const std::string soft = FormatAmount(softAmount);
    if (engine::ui::Text* text = _hardAmount.Get()) {
        text->SetText(hard);
    }
    if (engine::ui::Text* text = _softAmount.Get()) {
        text->SetText(soft);
    }
    if (engine::ui::Text* text = _headerInfo.Get()) {
        // For a soft amount of 500 this reads "NOT ENOUGH 500 - SOFTWARE?".
        text->SetText(engine::Format("NOT ENOUGH {0} - SOFTWARE?", soft));
    }
    if (engine::ui::Text* text = _tradeInfo.Get()) {
        // The line break is passed as argument {1}, so the soft amount is {2}.
        text->SetText(
            engine::Format("FOR JUST {0} HARD DRIVE, YOU WILL {1} GET {2} SOFT!", hard, "\n", soft));
    }
}

void CurrencyExchangeScreen::Start() {
    if (const auto& header = Get<engine::Optional<Header>>()) {
        // Held weakly, so the pop-up does not keep the header alive; OnDestroy removes the setup
        // only if the header still exists.
        _header = header;
        header->AddVisualSetup(_customHeaderSetup);
    }
}

void CurrencyExchangeScreen::OnDestroy() {
    // The base goes first and kills the appear sequence; the handlers and the header setup are
    // removed after it.
    BackgroundPopUpScreen::OnDestroy();
    UnwireButtons();
    if (auto header = _header.lock()) {
        header->RemoveVisualSetup(_customHeaderSetup);
    }
}

engine::Task<void> CurrencyExchangeScreen::AppearAnimation() {
    co_await BackgroundPopUpScreen::AppearAnimation();
    // Cancelled with the pop-up's end: nothing of it may be touched then.
    if (DestroyToken().IsCancellationRequested() || _buttonsWired) {
        co_return;
    }
    _buttonsWired = true;
    if (engine::ui::Button* button = _acceptButton.Get()) {
        button->OnClick().Add(this, &CurrencyExchangeScreen::HandleAccept);
    }
    if (engine::ui::Button* button = _closeButton.Get()) {
        button->OnClick().Add(this, &CurrencyExchangeScreen::HandleClose);
    }
}

void CurrencyExchangeScreen::UnwireButtons() {
    if (!_buttonsWired) {
        return;
    }
    _buttonsWired = false;
    if (engine::ui::Button* button = _acceptButton.Get()) {
        button->OnClick().Remove(this, &CurrencyExchangeScreen::HandleAccept);
    }
    if (engine::ui::Button* button = _closeButton.Get()) {
        button->OnClick().Remove(this, &CurrencyExchangeScreen::HandleClose);
    }
}

void CurrencyExchangeScreen::HandleAccept() {
    // Only announces the tap; the pop-up stays open until a listener calls Close().
    AcceptButtonClicked.Raise();
}

void CurrencyExchangeScreen::HandleClose() {
    Close();
}

void CurrencyExchangeScreen::Close() {
    if (engine::ui::Button* button = _closeButton.Get()) {
        // Disabled before the listeners run, so the close button takes no second tap while the
        // pop-up leaves.
        button->SetInteractable(false);
    }
    // Comes before the close request: the controller drops its subscriptions here, so accept taps
    // on the leaving pop-up no longer reach it.
    OnClose.Raise();
    if (Navigation::Stack::StackNavigator* navigator = Navigator()) {
        navigator->CreateCloseRequest(this).Forget();
    }
}

}  // namespace game::UI::Root::PopUps

ENGINE_REGISTER_COMPONENT(game::UI::Root::PopUps::CurrencyExchangeScreen);
