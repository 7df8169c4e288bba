/*
 * Shows one food with its price and runs the caller's action when clicked. Init stores the action
 * in _buy and hooks the button to HandleClick once; Buy takes the same path without a click. _buy
 * is read at click time, so a later Init changes the action without touching the subscription.
 */
#include "game/Hud/UI/Root/Screens/FoodScreen/UIFoodItem.h"

#include <string>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"

namespace game::UI::Root::Screens {

void UIFoodItem::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_buyButton), engine::Required);
    v(ENGINE_FIELD(_itemImage), engine::Required);
    v(ENGINE_FIELD(_softPanel), engine::Required);
    v(ENGINE_FIELD(_hardPanel), engine::Required);
    v(ENGINE_FIELD(_priceText), engine::Required);
}

void UIFoodItem::Init(std::shared_ptr<engine::Sprite> picture, bool soft, int price,
                      std::function<void()> buy) {
    if (engine::ui::Image* image = _itemImage.Get()) {
        image->SetSprite(std::move(picture));
    }
    // With `soft` true and a price of 50, the soft panel is switched on and the text reads "50";
    // with false it is the hard panel.
    if (engine::GameObject* panel = (soft ? _softPanel : _hardPanel).Get()) {
        panel->SetActive(true);
    }
    if (engine::ui::Text* text = _priceText.Get()) {
        text->SetText(std::to_string(price));
    }
    _buy = std::move(buy);
    // _subscribed keeps a repeated Init from adding the handler again, which would run the action
    // twice on one click.
    if (engine::ui::Button* button = _buyButton.Get(); button && !_subscribed) {
        button->OnClick().Add(this, &UIFoodItem::HandleClick);
        _subscribed = true;
    }
}

void UIFoodItem::Buy() {
    HandleClick();
}

void UIFoodItem::HandleClick() {
    // _buy is empty before Init, and calling an empty std::function throws.
    if (_buy) {
        _buy();
    }
}

const std::string& UIFoodItem::PriceText() const {
    static const std::string NONE;
    const engine::ui::Text* text = _priceText.Get();
    return text ? text->GetText() : NONE;
}

bool UIFoodItem::IsSoftShown() const {
    const engine::GameObject* panel = _softPanel.Get();
    return panel && panel->ActiveSelf();
}

bool UIFoodItem::IsHardShown() const {
    const engine::GameObject* panel = _hardPanel.Get();
    return panel && panel->ActiveSelf();
}

void UIFoodItem::OnDestroy() {
    if (!_subscribed) {
        return;
    }
    _subscribed = false;
    if (engine::ui::Button* button = _buyButton.Get()) {
        button->OnClick().Remove(this, &UIFoodItem::HandleClick);
    }
}

}  // namespace game::UI::Root::Screens

ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::UIFoodItem);
