/*
 * Lists a tab's configured fields and switches its selected state. The flag is set even without a
 * button, so ShopScreen can rely on IsSelected; selecting one tab does not deselect the others,
 * which UpdateTabsButtons does.
 */
#include "game/Hud/UI/Root/Screens/ShopScreen/ShopTab.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"

namespace game::UI::Root::Screens {

void ShopTab::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_connectedFeatureType));
    v(ENGINE_FIELD(_rectTransform));
    v(ENGINE_FIELD(_tabButton));
    v(ENGINE_FIELD(_backImage));
}

void ShopTab::Sellect() {
    _isSelected = true;
    if (TabButton* button = _tabButton.Get()) {
        button->SetBackStatus(true);
    }
}

void ShopTab::Deselect() {
    _isSelected = false;
    if (TabButton* button = _tabButton.Get()) {
        button->SetBackStatus(false);
    }
}

}  // namespace game::UI::Root::Screens

ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::ShopTab);
