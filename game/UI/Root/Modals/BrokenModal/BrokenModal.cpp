/*
 * Runs the dialog for a broken object, which ends with one yes-or-no answer: repaired or not. The
 * opener supplies price, timer key and object type through the context decorator, and the modal
 * reads them back as optional bindings. While open, it refreshes its texts every frame and watches
 * the timer. Paying or an expired timer answers true; a failed payment, closing or destruction
 * answers false. Whichever comes first settles the result, and later ones are ignored.
 */
#include "game/UI/Root/Modals/BrokenModal/BrokenModal.h"

#include <cstdio>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/DiContainer.h"
#include "engine/json/EnumNames.h"
#include "engine/json/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/UI/Root/Screens/ShopScreen/ShopScreen.h"

namespace game::UI::Root::Modals {

namespace {

using PriceId = engine::Optional<engine::Id<int, "REPAIR_PRICE">>;
using TimerKeyId = engine::Optional<engine::Id<std::string, "REPAIR_TIMER_KEY">>;
using TypeId =
    engine::Optional<engine::Id<BreakableObjectsService::BreakableObjectType, "BREAKABLE_TYPE_KEY">>;
using GameNavigator = engine::Optional<
    engine::Id<Navigation::Stack::StackNavigator, Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>>;

// Gives RepairTimerKey an empty string that outlives the call, since it returns a reference.
const std::string& NoKey() {
    static const std::string none;
    return none;
}

}  // namespace

Navigation::Base::ContextDecorator BrokenModal::GetContextDecorator(
    int repairPrice, std::string repairTimerKey, BreakableObjectsService::BreakableObjectType type) {
    // The decorator owns its copy of the key and binds a fresh copy on each run, so it stays
    // usable after the caller's string is gone.
    return [repairPrice, key = std::move(repairTimerKey), type](engine::DiContainer& container) {
        container.BindInstance(repairPrice).WithId(REPAIR_PRICE);
        container.BindInstance(std::string(key)).WithId(REPAIR_TIMER_KEY);
        container.BindInstance(type).WithId(BREAKABLE_TYPE_KEY);
    };
}

void BrokenModal::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_fixButton));
    v(ENGINE_FIELD(_fixText));
    v(ENGINE_FIELD(_timerText));
    v(ENGINE_FIELD(_titleText));
}

// Falls back to 0 when no price was bound; Start logs a warning for that case.
int BrokenModal::RepairPrice() const {
    const auto& price = Get<PriceId>();
    return price ? *price : 0;
}

const std::string& BrokenModal::RepairTimerKey() const {
    const auto& key = Get<TimerKeyId>();
    return key ? *key : NoKey();
}

BreakableObjectsService::BreakableObjectType BrokenModal::BreakableType() const {
    const auto& type = Get<TypeId>();
    // Without a bound type the modal shows itself for this one, and Start's warning does not cover
    // it.
    return type ? *type : BreakableObjectsService::BreakableObjectType::Basketball;
}

// Formats the time left as MM:SS, or H:MM:SS from one hour up: 3725 seconds gives 1:02:05. A
// missing key, an unknown timer or an expired one gives 00:00.
std::string BrokenModal::TimeLeftText() const {
    std::int64_t seconds = 0;
    auto& timers = *Get<Core::Services::Timers::ITimersService>();
    const std::string& key = RepairTimerKey();
    if (!key.empty() && timers.Has(key) && !timers.IsExpired(key)) {
        const engine::TimeSpan left = timers.GetExpirationDateTime(key) - engine::DateTime::UtcNow();
        const double total = left.TotalSeconds();
        // Rounds part seconds up, so 59.2 becomes 60 and shows 01:00, and the text does not reach
        // zero a whole second early. A time that ran out since the check above counts as 0.
        seconds = total > 0 ? static_cast<std::int64_t>(total + 0.999) : 0;
    }
    // Even the largest 64-bit number of seconds has 16 digits of hours, so 23 characters with the
    // rest and the terminator.
    char text[32];
    const long long hours = seconds / 3600;
    const int minutes = static_cast<int>(seconds / 60 % 60);
    const int secs = static_cast<int>(seconds % 60);
    if (hours > 0) {
        std::snprintf(text, sizeof(text), "%lld:%02d:%02d", hours, minutes, secs);
    } else {
        std::snprintf(text, sizeof(text), "%02d:%02d", minutes, secs);
    }
    return text;
}

void BrokenModal::Start() {
    DefaultModal::Start();
    if (!Get<PriceId>() || !Get<TimerKeyId>()) {
        engine::Log::Warning("BrokenModal: shown without its repair price or timer key");
    }
    if (engine::ui::Button* button = _fixButton.Get()) {
        button->OnClick().Add(this, &BrokenModal::HandleFixClick);
    }
    RefreshTexts();
    engine::Log::Info(engine::Format("BrokenModal: {0} for {1}, repair in {2}",
                                     engine::EnumToString(BreakableType()), RepairPrice(), TimeLeftText()));
}

void BrokenModal::Update() {
    if (_answered) {
        return;
    }
    const std::string& key = RepairTimerKey();
    // Running out of time counts as repaired, with no payment taken. The answer is set before
    // closing, because closing or destruction would otherwise settle it as false.
    if (!key.empty() && Get<Core::Services::Timers::ITimersService>()->IsExpired(key)) {
        engine::Log::Info("BrokenModal: the repair timer ran out");
        Answer(true);
        DefaultModal::HandleCloseButtonClick();
        return;
    }
    RefreshTexts();
}

void BrokenModal::RefreshTexts() {
    if (engine::ui::Text* text = _fixText.Get()) {
        text->SetText(engine::Format(FIX_FORMAT, RepairPrice()));
    }
    if (engine::ui::Text* text = _timerText.Get()) {
        text->SetText(TimeLeftText());
    }
    if (engine::ui::Text* text = _titleText.Get()) {
        text->SetText(engine::EnumToString(BreakableType()) + " is broken");
    }
}

void BrokenModal::HandleFixClick() {
    // Keeps a second click from charging again once an answer is given.
    if (_answered) {
        return;
    }
    const int price = RepairPrice();
    const bool paid = Get<Core::Currency::ICurrencyService>()->TrySubtractCurrency(
        Core::Currency::CurrencyType::HARD, price);
    engine::Log::Info(engine::Format("BrokenModal: repair for {0} {1}", price, paid ? "paid" : "not paid"));
    Answer(paid);
    // Calls the base version directly, as this class's override stands for the user dismissing the
    // modal.
    DefaultModal::HandleCloseButtonClick();
    // A player who cannot pay is led to the shop, with the hard currency tab selected before the
    // screen is pushed. Both the shop service and the navigator are optional, and each step is
    // skipped without its object.
    if (!paid) {
        if (const auto& shop = Get<engine::Optional<OffersSystem::ShopService>>()) {
            shop->SelectTab(OffersSystem::FeatureType::HardCurrency);
        }
        if (const auto& navigator = Get<GameNavigator>()) {
            navigator->Push<Screens::ShopScreen>();
        }
    }
}

void BrokenModal::HandleCloseButtonClick() {
    Answer(false);
    DefaultModal::HandleCloseButtonClick();
}

// The flag makes the first answer final, and it also stops Update from refreshing the texts.
void BrokenModal::Answer(bool repaired) {
    if (_answered) {
        return;
    }
    _answered = true;
    _answer.TrySetResult(repaired);
}

void BrokenModal::OnDestroy() {
    if (engine::ui::Button* button = _fixButton.Get()) {
        button->OnClick().Remove(this, &BrokenModal::HandleFixClick);
    }
    // Settles the result for anyone still waiting when the modal is destroyed without an answer;
    // after an earlier answer it does nothing.
    Answer(false);
    DefaultModal::OnDestroy();
}

}  // namespace game::UI::Root::Modals

ENGINE_REGISTER_COMPONENT(game::UI::Root::Modals::BrokenModal);
