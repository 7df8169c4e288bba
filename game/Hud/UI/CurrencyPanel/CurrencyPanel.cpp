/*
 * Turns clicks on the counter's button into a tab selection followed by a push of the shop screen.
 * Construct must have run before the first click, as HandleClick uses the navigator without a
 * check.
 */
#include "game/Hud/UI/CurrencyPanel/CurrencyPanel.h"

#include <typeinfo>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "game/Hud/UI/Root/Screens/ShopScreen/ShopScreen.h"

namespace game::UI::Common {

void CurrencyPanel::Construct() {
    stackNavigator = Get<Navigation::Stack::StackNavigator>();
}

void CurrencyPanel::Start() {
    if (engine::ui::Button* button = _button.Get()) {
        button->OnClick().Add(this, &CurrencyPanel::HandleClick);
    }
}

void CurrencyPanel::OnDestroy() {
    // The button is checked again, as it may be gone before this component.
    if (engine::ui::Button* button = _button.Get()) {
        button->OnClick().Remove(this, &CurrencyPanel::HandleClick);
    }
}

void CurrencyPanel::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_featureType));
    visitor(ENGINE_FIELD(_button));
}

void CurrencyPanel::HandleClick() {
    using Root::Screens::ShopScreen;
    // An empty stack counts as "not the shop": its current screen is read only when there is one.
    Navigation::Stack::StackScreen* current = stackNavigator->Current();
    // Compares the exact runtime type, so a screen derived from ShopScreen would not count as the
    // shop.
    if (current != nullptr && typeid(*current) == typeid(ShopScreen)) {
        return;
    }
    OnShopTabSelect.Raise();
    stackNavigator->Push<ShopScreen>();
}

}  // namespace game::UI::Common

ENGINE_REGISTER_COMPONENT(game::UI::Common::CurrencyPanel);
