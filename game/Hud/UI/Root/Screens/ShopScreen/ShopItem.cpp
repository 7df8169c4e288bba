/*
 * Fills one shop cell from the looks of its feature type and the offer's values, and turns a
 * button click into PurchaseClick. The widgets are optional: a missing one is skipped and the rest
 * are still filled. The offer id is stored in the cell and read at click time, so a cell set up
 * again raises its newest id.
 */
#include "game/Hud/UI/Root/Screens/ShopScreen/ShopItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/Sprite.h"

namespace game::UI::Root::Screens {

void ShopItem::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_itemIcon));
    v(ENGINE_FIELD(_priceIcon));
    v(ENGINE_FIELD(_buttonSprite));
    v(ENGINE_FIELD(_button));
    v(ENGINE_FIELD(_priceText));
    v(ENGINE_FIELD(_itemAmount));
}

void ShopItem::SetupVisual(const ShopSettingsByTabType& settings, const std::string& price, int quantity,
                           int index, const std::string& offerId) {
    if (engine::ui::Image* priceIcon = _priceIcon.Get()) {
        priceIcon->GetGameObject().SetActive(settings._usePriceIcon);
        // The sprite is left alone when the type uses no price icon, as the icon's object is
        // inactive then.
        if (settings._usePriceIcon) {
            priceIcon->SetSprite(settings.PriceIconSprite);
        }
    }
    if (engine::ui::Image* icon = _itemIcon.Get()) {
        // The sign is tested before the cast, because a negative index would turn into a huge
        // unsigned one. With 3 pictures, indices 0 to 2 have one and 3 leaves the icon disabled.
        const bool hasPicture =
            index >= 0 && static_cast<std::size_t>(index) < settings.ItemIconSprites.size();
        icon->SetSprite(hasPicture ? settings.ItemIconSprites[static_cast<std::size_t>(index)] : nullptr);
        // Without a picture the icon shows nothing rather than a plain square.
        icon->SetEnabled(icon->GetSprite() != nullptr);
    }
    if (engine::ui::Text* text = _priceText.Get()) {
        text->SetText(price);
    }
    if (engine::ui::Text* text = _itemAmount.Get()) {
        text->SetText(std::to_string(quantity));
    }
    if (engine::ui::Image* button = _buttonSprite.Get()) {
        button->SetSprite(settings.ButtonSprite);
    }
    _offerId = offerId;
    // The handler is added once however often the cell is set up; a second one would raise
    // PurchaseClick twice per click.
    if (!_clickWired) {
        if (engine::ui::Button* button = _button.Get()) {
            button->OnClick().Add(this, &ShopItem::HandleClick);
            _clickWired = true;
        }
    }
}

void ShopItem::HandleClick() {
    PurchaseClick.Raise(_offerId);
}

void ShopItem::OnDestroy() {
    if (engine::ui::Button* button = _button.Get()) {
        button->OnClick().Clear();
    }
    // Reset along with the cleared click event, so that flag and subscription agree.
    _clickWired = false;
}

}  // namespace game::UI::Root::Screens

ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::ShopItem);
