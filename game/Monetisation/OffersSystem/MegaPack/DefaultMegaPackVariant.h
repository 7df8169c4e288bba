/*
 * Declares a passive view: a controller reads its setup, pushes texts and items in through the
 * setters and listens to the buttons it hands out. The linked objects are stored as references
 * that can be null, so the pointer getters can return null and callers test them. Only the item
 * list and the animation handle change as the view runs.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/core/EventHandle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/json/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Hud/UI/Components/BackgroundAnimation/BackgroundAnimation.h"
#include "game/Hud/UI/Components/Rotator/ButtonScaleAnimation.h"
#include "game/Monetisation/OffersSystem/MegaPack/MegaPackPages.h"
#include "game/Monetisation/OffersSystem/MegaPack/MegaPackVariantBase.h"
#include "game/Monetisation/OffersSystem/OfferItem.h"

namespace engine {
class Template;
}

namespace game::OffersSystem::MegaPack {

// The default mega-pack variant: title, current and struck-out old price, the pulsing buy button, the
// privacy and terms links and the pack's contents on pages that swipe.
class DefaultMegaPackVariant final : public MegaPackVariantBase {
    ENGINE_COMPONENT(DefaultMegaPackVariant)

public:
    engine::ui::Button* PurchaseButton() const { return _purchaseButton.Get(); }
    engine::ui::Button* PrivacyButton() const { return _privacyButton.Get(); }
    engine::ui::Button* TermsButton() const { return _termsButton.Get(); }
    MegaPackContentPage* FirstPage() const;
    MegaPackPageContainer* PageContainer() const { return _pageContainer.Get(); }
    // The reference shows the live list: the next CreateItems or ClearItems changes it and
    // destroys the items it pointed to.
    const std::vector<OfferItem*>& Items() const { return _items; }
    std::string TitleText() const;
    std::string CurrentPriceText() const;
    std::string OldPriceText() const;
    std::string BuyButtonText() const;
    bool PrivacyPanelVisible() const;
    bool OldPriceCrossed() const;

    void SetTitle(const std::string& title);
    void SetPrice(const std::string& currentPrice, const std::string& oldPrice, bool crossOldPrice);
    void SetButtonText(const std::string& buttonText);
    void ChangePrivacyPanelVisibility(bool visible);
    void MovePriceToAdditionalPosition();
    // Takes the same count that CreateItems will receive; a smaller one could leave too few pages
    // for the items.
    void SetupPages(int totalCount);
    void CreateItems(const std::vector<OfferItemData>& dataSet);
    void ClearItems();
    void AddItemsToView();

    void OnEnable() override;
    void OnDisable() override;
    ENGINE_FIELDS(DefaultMegaPackVariant);

private:
    void HandleBackgroundAnimationFinished();

    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::ui::Text> _currentPriceText;
    engine::Ref<engine::ui::Text> _oldPriceText;
    engine::Ref<engine::ui::Text> _buyButtonText;
    // The strike-through may consist of several objects; SetPrice switches them together, and
    // OldPriceCrossed is true if one of them is active.
    std::vector<engine::Ref<engine::GameObject>> _oldPriceLineItems;
    engine::Ref<engine::ui::Button> _purchaseButton;
    engine::Ref<engine::ui::Button> _privacyButton;
    engine::Ref<engine::ui::Button> _termsButton;
    engine::AssetReference _offerItemTemplate;
    engine::Ref<UI::Components::BackgroundAnimation> _backgroundAnimation;
    engine::Ref<UI::Components::Rotator::ButtonScaleAnimation> _buttonScaleAnimation;
    engine::Ref<MegaPackPageContainer> _pageContainer;
    // Only its position is used: the page container is moved there when the item count calls for
    // it.
    engine::Ref<engine::Transform> _pageContainerShift;
    engine::Ref<engine::GameObject> _privacyPanel;
    engine::Ref<engine::Transform> _priceLabel;
    engine::Ref<engine::Transform> _priceAdditionalPosition;

    // Plain pointers to the items made by the last CreateItems, in data order. ClearItems destroys
    // their game objects, so nobody else should.
    std::vector<OfferItem*> _items;
    // Set in OnEnable and used in OnDisable to take the same subscription off again.
    engine::EventHandle _animationFinished{};
};

}  // namespace game::OffersSystem::MegaPack
