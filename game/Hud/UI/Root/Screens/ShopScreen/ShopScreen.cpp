/*
 * Fills the shop's sections with cells, keeps tabs, background and scroll strip in step, and
 * passes clicks on as events. ConstructOffers makes the cells of one section per call, and
 * InitScroll hands the section rectangles to the strip. Opening the screen, clicking a tab and a
 * snap of the strip all end in UpdateTabsButtons, which holds the selection rules. Start
 * subscribes to the widgets and adds the header setup; OnDestroy undoes both, using the handles
 * and the weak header reference kept meanwhile.
 */
#include "game/Hud/UI/Root/Screens/ShopScreen/ShopScreen.h"

#include "engine/assets/Template.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/EnumNames.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"

namespace game::UI::Root::Screens {

using OffersSystem::FeatureType;
using UI::Components::HeaderComponent::Header;
using UI::Components::HeaderComponent::HeaderSetup;

ShopScreen::ShopScreen()
    : _customHeaderSetup(std::make_shared<HeaderSetup>(true, true, true, false, nullptr)) {}

void ShopScreen::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_tabs));
    v(ENGINE_FIELD(_verticalLayoutGroup));
    v(ENGINE_FIELD(_hardForRewarded));
    v(ENGINE_FIELD(_closeButton));
    v(ENGINE_FIELD(_elasticScroll));
    v(ENGINE_FIELD(_tabBackground));
}

void ShopScreen::Start() {
    // Tells OnDestroy that there are subscriptions to undo.
    _started = true;
    if (engine::ui::Button* button = _closeButton.Get()) {
        button->OnClick().Add(this, &ShopScreen::HandleClose);
    }
    if (Shop::CommonUI::UIElasticScroll* scroll = _elasticScroll.Get()) {
        _snapHandle = scroll->SelectElement.Add(this, &ShopScreen::HandleSnapped);
    }
    for (const engine::Ref<ShopTab>& tab : _tabs) {
        if (TabButton* button = tab ? tab->Button() : nullptr) {
            button->TabClicked.Add(this, &ShopScreen::HandleTabClicked);
        }
    }
    if (const auto& header = Get<engine::Optional<Header>>()) {
        // Held weakly, so the screen does not keep the header alive and OnDestroy can tell whether
        // it still exists.
        _header = header;
        header->AddVisualSetup(_customHeaderSetup);
    }
}

void ShopScreen::OnDestroy() {
    // Comes before the _started test because UpdateTabsButtons is public and can start a fade
    // before Start has run.
    _fadeTween.Kill();
    if (!_started) {
        return;
    }
    if (engine::ui::Button* button = _closeButton.Get()) {
        button->OnClick().Remove(this, &ShopScreen::HandleClose);
    }
    if (Shop::CommonUI::UIElasticScroll* scroll = _elasticScroll.Get()) {
        scroll->SelectElement.Remove(_snapHandle);
    }
    for (const engine::Ref<ShopTab>& tab : _tabs) {
        if (TabButton* button = tab ? tab->Button() : nullptr) {
            button->TabClicked.Remove(this, &ShopScreen::HandleTabClicked);
        }
    }
    // _items and _itemHandles run in parallel: entry i of one belongs to entry i of the other. A
    // cell that is already gone is skipped.
    for (std::size_t i = 0; i < _items.size(); ++i) {
        if (ShopItem* item = _items[i].Get()) {
            item->PurchaseClick.Remove(_itemHandles[i]);
        }
    }
    if (auto header = _header.lock()) {
        // Has to be the same setup object that Start added.
        header->RemoveVisualSetup(_customHeaderSetup);
    }
}

void ShopScreen::ConstructOffers(const std::vector<OffersSystem::ShopOfferData>& offers) {
    if (offers.empty()) {
        return;
    }
    // The first offer's type chooses the section for the whole list, so a call should carry offers
    // of one type. The looks are still fetched per offer.
    const FeatureType type = offers.front().featureType;
    ShopTab* section = nullptr;
    for (const engine::Ref<ShopTab>& tab : _tabs) {
        if (tab && tab->ConnectedFeatureType() == type && tab->Section()) {
            section = tab.Get();
            break;
        }
    }
    if (!section) {
        engine::Log::Error("ShopScreen: no section for the items of type {0}; {1} items are not shown",
                           OffersSystem::ToString(type), offers.size());
        return;
    }
    const std::shared_ptr<ShopSettings>& settings = Get<engine::Optional<ShopSettings>>();
    if (!settings || !settings->ShopItemTemplate) {
        engine::Log::Error("ShopScreen: no shop settings or no cell template; {0} items are not shown",
                           offers.size());
        return;
    }
    for (std::size_t i = 0; i < offers.size(); ++i) {
        const OffersSystem::ShopOfferData& offer = offers[i];
        const ShopSettingsByTabType* looks = settings->For(offer.featureType);
        if (!looks) {
            engine::Log::Error("ShopScreen: no looks for the type {0}; the item {1} is not shown",
                               OffersSystem::ToString(offer.featureType), offer.offerId);
            continue;
        }
        engine::GameObject& copy =
            engine::Instantiate(settings->ShopItemTemplate->Root(), &section->Section()->GetTransform());
        ShopItem* item = copy.GetComponent<ShopItem>();
        if (!item) {
            engine::Log::Error("ShopScreen: the cell template has no ShopItem; the item {0} is not shown",
                               offer.offerId);
            // The copy already hangs under the section, so it is destroyed rather than left there
            // as an empty cell.
            engine::Object::Destroy(copy);
            continue;
        }
        // The picture index is the place in the offer list, not the count of cells made: if
        // offers[1] is skipped, offers[2] still takes picture 2.
        item->SetupVisual(*looks, offer.price, offer.quantity, static_cast<int>(i), offer.offerId);
        // Both lists grow in the same pass, after the last possible skip, which keeps their
        // indices matched.
        _itemHandles.push_back(item->PurchaseClick.Add(this, &ShopScreen::HandleItemClick));
        _items.emplace_back(item);
    }
    // One recalculation after the loop covers all the new cells.
    if (auto* layout = _verticalLayoutGroup.Get()) {
        layout->Recalculate();
    }
}

// Returns the cell so the caller can go on to set its state with Setup, or null when the template
// has none.
RewardedShopItem* ShopScreen::EnableRewardedOffer(int amount) {
    RewardedShopItem* item = _hardForRewarded.Get();
    if (!item) {
        engine::Log::Error("ShopScreen: the template has no daily rewarded cell");
        return nullptr;
    }
    item->GetGameObject().SetActive(true);
    item->SetAmount(amount);
    return item;
}

void ShopScreen::InitScroll() {
    Shop::CommonUI::UIElasticScroll* scroll = _elasticScroll.Get();
    if (!scroll) {
        return;
    }
    std::vector<engine::ui::RectTransform*> sections;
    for (const engine::Ref<ShopTab>& tab : _tabs) {
        if (tab && tab->Section()) {
            sections.push_back(tab->Section());
        }
    }
    scroll->SetElements(std::move(sections));
}

// Null until a tab has been selected.
ShopTab* ShopScreen::SelectedTab() const {
    for (const engine::Ref<ShopTab>& tab : _tabs) {
        if (tab && tab->IsSelected()) {
            return tab.Get();
        }
    }
    return nullptr;
}

// Goes through all tabs in one pass, deselecting those of other types and selecting the matching
// one. If no tab has the type, the old selection is still cleared and nothing replaces it.
void ShopScreen::UpdateTabsButtons(FeatureType type) {
    for (const engine::Ref<ShopTab>& ref : _tabs) {
        ShopTab* tab = ref.Get();
        if (!tab) {
            continue;
        }
        if (tab->ConnectedFeatureType() != type) {
            if (tab->IsSelected()) {
                tab->Deselect();
            }
            continue;
        }
        if (tab->IsSelected()) {
            continue;
        }
        // The colour is set before the fade, because FadeBackground takes the image's current
        // colour and changes only its alpha.
        if (engine::ui::Image* background = _tabBackground.Get()) {
            background->SetColor(tab->BackColor());
        }
        // Marked as selected before the strip is told to scroll, so a snap reported back for this
        // type stops at the check above and does not start another fade or scroll.
        tab->Sellect();
        FadeBackground();
        Shop::CommonUI::UIElasticScroll* scroll = _elasticScroll.Get();
        if (scroll && tab->Section()) {
            scroll->ScrollTo(*tab->Section());
        }
    }
}

void ShopScreen::FadeBackground() {
    engine::ui::Image* background = _tabBackground.Get();
    if (!background) {
        return;
    }
    engine::Color color = background->GetColor();
    // The fade runs from 0 to 1 whatever alpha the tab's colour had: a colour with alpha 0.5 also
    // ends fully opaque.
    color.a = 0.0f;
    background->SetColor(color);
    // Ends a fade still running from an earlier tab change; otherwise two tweens would write the
    // same colour.
    _fadeTween.Kill();
    // The lambdas hold a Ref and test it on each call, since the image may be destroyed while the
    // tween is alive.
    engine::Ref<engine::ui::Image> image(background);
    _fadeTween = engine::Tweens::ToAlpha([image] { return image ? image->GetColor() : engine::Color(); },
                                         [image](const engine::Color& value) {
                                             if (engine::ui::Image* target = image.Get()) {
                                                 target->SetColor(value);
                                             }
                                         },
                                         1.0f, BACKGROUND_FADE_SECONDS);
    _fadeTween.SetLink(background->GetGameObject());
}

void ShopScreen::OnAppear(const OnComplete& onComplete) {
    engine::Log::Info(OPENED_LOG);
    // Uses the tab from SetOpeningTab, or soft currency by default, so a different tab has to be
    // set before the screen appears. Selecting comes before the base class starts its part, which
    // receives onComplete.
    UpdateTabsButtons(_openingTab);
    StackScreen::OnAppear(onComplete);
}

// Only raises the event; closing the screen is up to the subscriber.
void ShopScreen::HandleClose() {
    CloseClicked.Raise();
}

void ShopScreen::HandleTabClicked(FeatureType type) {
    UpdateTabsButtons(type);
}

void ShopScreen::HandleSnapped(int index) {
    // An index outside the tab list or an empty reference is ignored.
    if (index >= 0 && static_cast<std::size_t>(index) < _tabs.size() &&
        _tabs[static_cast<std::size_t>(index)]) {
        UpdateTabsButtons(_tabs[static_cast<std::size_t>(index)]->ConnectedFeatureType());
    }
}

void ShopScreen::HandleItemClick(const std::string& offerId) {
    InitPurchase.Raise(offerId);
}

}  // namespace game::UI::Root::Screens

ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::ShopScreen);
