/*
 * Switches the daily cell between available and waiting, and runs the countdown in its price text.
 * Setup picks the state from the time since the last claim; while waiting, Update subtracts frame
 * time and ShowCountdown writes the rest. The cell's own price text has to be saved before the
 * first countdown overwrites it, since it is put back at zero.
 */
#include "game/Hud/UI/Root/Screens/ShopScreen/RewardedShopItem.h"

#include <cmath>
#include <cstdio>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/json/FieldVisitor.h"

namespace game::UI::Root::Screens {

void RewardedShopItem::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_buttonImage));
    v(ENGINE_FIELD(_clickedButtonSprite));
    v(ENGINE_FIELD(_offerButtonSprite));
    v(ENGINE_FIELD(_buttonLayoutGroup));
    v(ENGINE_FIELD(_itemPicture));
}

void RewardedShopItem::Awake() {
    TakeStartText();
}

// Called from both Awake and Setup because either may run first. Without the flag, an Awake after
// Setup would save the countdown as the start text.
void RewardedShopItem::TakeStartText() {
    if (_startTextTaken) {
        return;
    }
    _startTextTaken = true;
    if (engine::ui::Text* text = _priceText.Get()) {
        _startText = text->GetText();
    }
}

void RewardedShopItem::SetAmount(int amount) {
    if (engine::ui::Text* text = _itemAmount.Get()) {
        text->SetText(std::to_string(amount));
    }
}

// Fractions are dropped: 3661.9 becomes 3661 and gives 01:01:01. Zero and negative values give
// 00:00:00.
std::string RewardedShopItem::FormatCountdown(float seconds) {
    const long long whole = seconds > 0.0f ? static_cast<long long>(std::floor(seconds)) : 0;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    return buffer;
}

// Starts from the group's current paddings so that the other sides keep their values.
void RewardedShopItem::SetTopPadding(int top) {
    if (auto* group = _buttonLayoutGroup.Get()) {
        Shop::ManualLayout::Padding paddings = group->GroupPaddings();
        paddings.top = top;
        group->SetPaddings(paddings);
        group->Recalculate();
    }
}

void RewardedShopItem::Setup(std::chrono::duration<double> sinceLastClaim, bool skipTimer) {
    TakeStartText();
    engine::ui::Button* button = _button.Get();
    engine::ui::Image* picture = _buttonImage.Get();
    if (skipTimer || sinceLastClaim.count() >= DAY_SECONDS) {
        // Stops a countdown from an earlier Setup, so Update no longer writes the price text.
        _counting = false;
        SetTopPadding(AVAILABLE_TOP_PADDING);
        if (button) {
            button->SetInteractable(true);
        }
        if (picture && OfferButtonSprite) {
            picture->SetSprite(OfferButtonSprite);
        }
        return;
    }
    if (button) {
        button->SetInteractable(false);
    }
    if (picture && ClickedButtonSprite) {
        picture->SetSprite(ClickedButtonSprite);
    }
    SetTopPadding(WAITING_TOP_PADDING);
    // A claim time ahead of the clock (a clock set back) waits one whole day at most.
    const double elapsed = sinceLastClaim.count() > 0.0 ? sinceLastClaim.count() : 0.0;
    // A claim 3600 seconds ago leaves 82800, shown as 23:00:00; a claim just now shows 24:00:00.
    _remainingTime = static_cast<float>(DAY_SECONDS - elapsed);
    _counting = true;
    // Shows the time at once instead of leaving the old text until the next Update.
    ShowCountdown();
}

void RewardedShopItem::ShowCountdown() {
    engine::ui::Text* text = _priceText.Get();
    // Only the text and the counting end here; button, picture and padding are left to Setup.
    if (_remainingTime <= 0.0f) {
        _counting = false;
        if (text) {
            text->SetText(_startText);
        }
        return;
    }
    if (text) {
        text->SetText(FormatCountdown(_remainingTime));
    }
}

void RewardedShopItem::Update() {
    if (!_counting) {
        return;
    }
    _remainingTime -= engine::Time::DeltaTime();
    ShowCountdown();
}

}  // namespace game::UI::Root::Screens

ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::RewardedShopItem);
