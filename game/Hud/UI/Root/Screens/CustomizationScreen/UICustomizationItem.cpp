/*
 * Fills one wardrobe item and routes its clicks. Init stores the types, sets picture and
 * background colour, then hooks the caller's two callbacks to the select and unselect buttons;
 * each hook runs its callback first and then updates the item's own view. The two event handles
 * tie Init, ClearSubscriptions and OnDestroy together: through them a later Init replaces the
 * hooks and destruction removes them. Widgets are reached through references tested for null, so
 * an absent one is skipped.
 */
#include "game/Hud/UI/Root/Screens/CustomizationScreen/UICustomizationItem.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"

namespace game::UI::Root::Screens {

using Customization::CustomizationAccessType;

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* each = object.Get()) {
        each->SetActive(active);
    }
}

// A null object counts as not shown, so the queries below can pass a reference's result straight
// in.
bool IsActive(const engine::GameObject* object) {
    return object && object->ActiveSelf();
}

}  // namespace

void UICustomizationItem::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_selectButton), engine::Required);
    v(ENGINE_FIELD(_unselectButton), engine::Required);
    v(ENGINE_FIELD(_backgroundImage), engine::Required);
    v(ENGINE_FIELD(_itemImage));
    v(ENGINE_FIELD(_selectedPanel), engine::Required);
    v(ENGINE_FIELD(_lockedPanel), engine::Required);
    v(ENGINE_FIELD(_defaultBackground));
    v(ENGINE_FIELD(_lockedBackground));
    v(ENGINE_FIELD(_subscriptionBackground));
    v(ENGINE_FIELD(_softCurrencyBackground));
    v(ENGINE_FIELD(_hardCurrencyBackground));
}

void UICustomizationItem::Init(Customization::CustomizationItemType itemType,
                               CustomizationAccessType accessType, std::shared_ptr<engine::Sprite> picture,
                               std::function<void()> select, std::function<void()> unselect) {
    _itemType = itemType;
    _accessType = accessType;
    for (const engine::Ref<engine::ui::Image>& image : _itemImage) {
        if (engine::ui::Image* each = image.Get()) {
            each->SetSprite(picture);
        }
    }
    // Null means the access type has no colour of its own. PURCHASE, for example, falls to the
    // default case, so the image keeps the colour it had.
    const engine::Color* background = nullptr;
    switch (accessType) {
        case CustomizationAccessType::DEFAULT:
            background = &_defaultBackground;
            break;
        case CustomizationAccessType::DEFAULT_LOCKED:
            background = &_lockedBackground;
            break;
        case CustomizationAccessType::SOFT:
            background = &_softCurrencyBackground;
            break;
        case CustomizationAccessType::HARD:
            background = &_hardCurrencyBackground;
            break;
        case CustomizationAccessType::SUBSCRIPTION:
            background = &_subscriptionBackground;
            break;
        default:
            break;
    }
    if (engine::ui::Image* image = _backgroundImage.Get(); image && background) {
        image->SetColor(*background);
    }
    if (accessType == CustomizationAccessType::DEFAULT_LOCKED) {
        SetLockedPanelActiveStatus(true);
    }
    // Removing the old hooks first makes a repeated Init replace the callbacks; otherwise one
    // click would run both the old and the new ones.
    ClearSubscriptions();
    if (engine::ui::Button* button = _selectButton.Get()) {
        // The lambda holds a raw `this`, so the handle is kept to remove the hook before the item
        // goes away. An empty callback is skipped, yet the panel still appears.
        _selectHandle = button->OnClick().Add([this, select = std::move(select)] {
            if (select) {
                select();
            }
            // Shown after the callback, so the panel ends up on even if the callback switched it
            // off, say while clearing the previous choice.
            SelectPanel();
        });
    }
    if (engine::ui::Button* button = _unselectButton.Get()) {
        _unselectHandle = button->OnClick().Add([this, unselect = std::move(unselect)] {
            if (unselect) {
                unselect();
            }
            // The button hides itself after the callback; it comes back through
            // SetUnselectedButtonActiveStatus(true).
            SetUnselectedButtonActiveStatus(false);
        });
    }
}

void UICustomizationItem::SelectPanel() {
    SetActive(_selectedPanel, true);
}

void UICustomizationItem::UnselectPanel() {
    SetActive(_selectedPanel, false);
}

void UICustomizationItem::SetUnselectedButtonActiveStatus(bool active) {
    if (engine::ui::Button* button = _unselectButton.Get()) {
        button->GetGameObject().SetActive(active);
    }
}

void UICustomizationItem::SetLockedPanelActiveStatus(bool active) {
    SetActive(_lockedPanel, active);
}

bool UICustomizationItem::IsSelectedShown() const {
    return IsActive(_selectedPanel.Get());
}

bool UICustomizationItem::IsLockedShown() const {
    return IsActive(_lockedPanel.Get());
}

bool UICustomizationItem::IsUnselectShown() const {
    const engine::ui::Button* button = _unselectButton.Get();
    return button && button->GetGameObject().ActiveSelf();
}

engine::Color UICustomizationItem::Background() const {
    const engine::ui::Image* image = _backgroundImage.Get();
    return image ? image->GetColor() : engine::Color{};
}

void UICustomizationItem::ClearSubscriptions() {
    if (engine::ui::Button* button = _selectButton.Get()) {
        button->OnClick().Remove(_selectHandle);
    }
    if (engine::ui::Button* button = _unselectButton.Get()) {
        button->OnClick().Remove(_unselectHandle);
    }
    // Both handles are reset even when a button is gone, so the next call doesn't reuse a stale
    // one.
    _selectHandle = {};
    _unselectHandle = {};
}

void UICustomizationItem::OnDestroy() {
    ClearSubscriptions();
}

}  // namespace game::UI::Root::Screens

ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::UICustomizationItem);
