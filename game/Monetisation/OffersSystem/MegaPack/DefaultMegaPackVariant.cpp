/*
 * Shows an offer's texts, prices, buttons and items on one view. The setters write straight to the
 * linked UI objects and pass over a null reference. The contents go in by two calls in a fixed
 * order: SetupPages fits spacing, scale and page count to the number of items, then CreateItems
 * makes the items and has AddItemsToView deal them out to those pages. Separately, enabling the
 * view ties the end of the background animation to the button pulse.
 */
#include "game/Monetisation/OffersSystem/MegaPack/DefaultMegaPackVariant.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/json/FieldVisitor.h"

namespace game::OffersSystem::MegaPack {

// Only the page container is marked required; code that uses the other references tests them
// first. _items and _animationFinished are left out because they are filled at run time.
void DefaultMegaPackVariant::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_titleText));
    v(ENGINE_FIELD(_currentPriceText));
    v(ENGINE_FIELD(_oldPriceText));
    v(ENGINE_FIELD(_buyButtonText));
    v(ENGINE_FIELD(_oldPriceLineItems));
    v(ENGINE_FIELD(_purchaseButton));
    v(ENGINE_FIELD(_privacyButton));
    v(ENGINE_FIELD(_termsButton));
    v(ENGINE_FIELD(_offerItemTemplate));
    v(ENGINE_FIELD(_backgroundAnimation));
    v(ENGINE_FIELD(_buttonScaleAnimation));
    v(ENGINE_FIELD(_pageContainer), engine::Required);
    v(ENGINE_FIELD(_pageContainerShift));
    v(ENGINE_FIELD(_privacyPanel));
    v(ENGINE_FIELD(_priceLabel));
    v(ENGINE_FIELD(_priceAdditionalPosition));
}

namespace {

std::string TextOf(const engine::Ref<engine::ui::Text>& text) {
    return text ? text.Get()->GetText() : std::string();
}

void SetTextOf(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* target = text.Get()) {
        target->SetText(value);
    }
}

}  // namespace

MegaPackContentPage* DefaultMegaPackVariant::FirstPage() const {
    MegaPackPageContainer* container = _pageContainer.Get();
    return container ? container->FirstPage() : nullptr;
}

std::string DefaultMegaPackVariant::TitleText() const {
    return TextOf(_titleText);
}
std::string DefaultMegaPackVariant::CurrentPriceText() const {
    return TextOf(_currentPriceText);
}
std::string DefaultMegaPackVariant::OldPriceText() const {
    return TextOf(_oldPriceText);
}
std::string DefaultMegaPackVariant::BuyButtonText() const {
    return TextOf(_buyButtonText);
}

bool DefaultMegaPackVariant::PrivacyPanelVisible() const {
    const engine::GameObject* panel = _privacyPanel.Get();
    return panel && panel->ActiveSelf();
}

bool DefaultMegaPackVariant::OldPriceCrossed() const {
    return std::any_of(
        _oldPriceLineItems.begin(), _oldPriceLineItems.end(),
        [](const engine::Ref<engine::GameObject>& line) { return line && line.Get()->ActiveSelf(); });
}

void DefaultMegaPackVariant::SetTitle(const std::string& title) {
    SetTextOf(_titleText, title);
}

void DefaultMegaPackVariant::SetPrice(const std::string& currentPrice, const std::string& oldPrice,
                                      bool crossOldPrice) {
    SetTextOf(_currentPriceText, currentPrice);
    SetTextOf(_oldPriceText, oldPrice);
    for (const auto& line : _oldPriceLineItems) {
        if (engine::GameObject* object = line.Get()) {
            object->SetActive(crossOldPrice);
        }
    }
}

void DefaultMegaPackVariant::SetButtonText(const std::string& buttonText) {
    SetTextOf(_buyButtonText, buttonText);
}

void DefaultMegaPackVariant::ChangePrivacyPanelVisibility(bool visible) {
    if (engine::GameObject* panel = _privacyPanel.Get()) {
        panel->SetActive(visible);
    }
}

// Copies the position once, so nothing in this class moves the label back. With either reference
// null the price stays where it is.
void DefaultMegaPackVariant::MovePriceToAdditionalPosition() {
    if (_priceLabel && _priceAdditionalPosition) {
        _priceLabel.Get()->SetPosition(_priceAdditionalPosition.Get()->Position());
    }
}

// Must run before CreateItems, which deals items only to pages that already exist. New pages join
// those already in the container, so call it once per view.
void DefaultMegaPackVariant::SetupPages(int totalCount) {
    MegaPackPageContainer* container = _pageContainer.Get();
    MegaPackContentPage* first = FirstPage();
    if (!container || !first) {
        return;
    }
    const int threshold = first->ImpactPerItemsThreshold();
    // The shift needs a count above the threshold and a line that holds at least the threshold.
    // With a threshold of 3 and 4 items per line, 5 items give min(5, 4) = 4, so the container
    // moves; with 2 per line the minimum is 2 and it stays. A threshold of 0 or less turns the
    // shift off.
    if (totalCount > threshold && threshold > 0 &&
        std::min(totalCount, first->MaxItemsPerLine()) >= threshold && _pageContainerShift) {
        container->GetTransform().SetPosition(_pageContainerShift.Get()->Position());
    }
    const PageCapacity capacity = first->CalculateCapacityArgs(totalCount);
    first->SetSpacing(capacity.spacing);
    first->SetChildScaleMultiplier(capacity.scale);
    const int totalMax = first->TotalMaxItems();
    // The first page is already adjusted and no more pages are needed. The test also keeps zero
    // out of the division below.
    if (totalMax <= 0 || totalCount <= totalMax) {
        return;
    }
    // Division rounded up: 13 items at 6 per page give (13 + 5) / 6 = 3 pages, so the loop makes 2
    // copies beside the first.
    const int pagesNeeded = (totalCount + totalMax - 1) / totalMax;
    if (pagesNeeded > 1) {
        container->SetPageOffsetShift(20);
        for (int i = 1; i < pagesNeeded; ++i) {
            engine::GameObject& copy =
                engine::Instantiate(first->GetGameObject(), &container->GetTransform());
            if (MegaPackContentPage* page = copy.GetComponent<MegaPackContentPage>()) {
                container->AddPage(*page);
            }
        }
    }
    for (const auto& page : container->Pages()) {
        if (MegaPackContentPage* content = page.Get()) {
            content->SetSpacing(capacity.spacing);
            content->SetChildScaleMultiplier(capacity.scale);
        }
    }
}

// CreateItems stores no null items, so each entry can be dereferenced. The list is emptied too,
// because its pointers must not be used after the destroy.
void DefaultMegaPackVariant::ClearItems() {
    for (OfferItem* item : _items) {
        engine::Object::Destroy(item->GetGameObject());
    }
    _items.clear();
}

// Replaces the items shown. The old ones go first, so if the template or container is missing the
// view ends up empty, not stale.
void DefaultMegaPackVariant::CreateItems(const std::vector<OfferItemData>& dataSet) {
    ClearItems();
    std::shared_ptr<engine::Template> itemTemplate;
    if (engine::Assets* assets = engine::Assets::TryCurrent(); assets && !_offerItemTemplate.IsEmpty()) {
        // A failed load is logged and leaves itemTemplate null, so it ends in the same check below
        // as a missing asset system or an empty key.
        try {
            itemTemplate = assets->LoadTemplate(_offerItemTemplate.Key());
        } catch (const std::exception& error) {
            engine::Log::Exception(error, "DefaultMegaPackVariant: item template");
        }
    }
    MegaPackPageContainer* container = _pageContainer.Get();
    if (!itemTemplate || !container) {
        engine::Log::Error("DefaultMegaPackVariant: no item template; {0} items are not shown",
                           dataSet.size());
        return;
    }
    for (const OfferItemData& data : dataSet) {
        if (OfferItem* item = OfferItem::Create(*itemTemplate, container->GetTransform(), data)) {
            _items.push_back(item);
        }
    }
    AddItemsToView();
}

void DefaultMegaPackVariant::AddItemsToView() {
    MegaPackPageContainer* container = _pageContainer.Get();
    MegaPackContentPage* first = FirstPage();
    if (!container || !first) {
        return;
    }
    const auto& pages = container->Pages();
    // A lone page takes all the items. This is also the path when TotalMaxItems is 0 or less,
    // since SetupPages then makes no copies.
    if (pages.size() == 1) {
        first->AddItems(_items);
        return;
    }
    // At least 1: a run of 0 would give each page an empty range, and a negative limit would
    // become a huge unsigned number.
    const std::size_t run = static_cast<std::size_t>(std::max(1, first->TotalMaxItems()));
    // Page k takes items from k * run up to (k + 1) * run, cut at the end of the list: 13 items
    // with a run of 6 go out as 0-5, 6-11 and 12.
    for (std::size_t k = 0; k < pages.size() && k * run < _items.size(); ++k) {
        const auto begin = _items.begin() + static_cast<std::ptrdiff_t>(k * run);
        const auto end = _items.begin() + static_cast<std::ptrdiff_t>(std::min(_items.size(), (k + 1) * run));
        if (MegaPackContentPage* page = pages[k].Get()) {
            page->AddItems(std::vector<OfferItem*>(begin, end));
        }
    }
}

// The handle is kept so that OnDisable can remove this subscription; without that pairing, each
// new enable would add another pulse start.
void DefaultMegaPackVariant::OnEnable() {
    if (auto* animation = _backgroundAnimation.Get()) {
        _animationFinished = animation->OnAnimationFinished.Add(
            this, &DefaultMegaPackVariant::HandleBackgroundAnimationFinished);
    }
}

void DefaultMegaPackVariant::OnDisable() {
    if (auto* animation = _backgroundAnimation.Get()) {
        animation->OnAnimationFinished.Remove(_animationFinished);
    }
}

void DefaultMegaPackVariant::HandleBackgroundAnimationFinished() {
    if (auto* pulse = _buttonScaleAnimation.Get()) {
        pulse->StartPulseAnimation();
    }
}

}  // namespace game::OffersSystem::MegaPack

ENGINE_REGISTER_COMPONENT(game::OffersSystem::MegaPack::DefaultMegaPackVariant);
