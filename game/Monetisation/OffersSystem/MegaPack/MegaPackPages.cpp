/*
 * Spreads mega-pack items over the lines of a page and slides a row of pages sideways on a swipe.
 * CalculateCapacityArgs turns an item count into a spacing and a scale reduction and stores the
 * reduction, which AddItems then applies to the items it places, so the calculation has to come
 * first. The container puts each added page a further step to the right of the first page, and
 * MovePages shifts the pages by the same step. Both read the page offset shift, so it has to be
 * set before pages are added.
 */
#include "game/Monetisation/OffersSystem/MegaPack/MegaPackPages.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace game::OffersSystem::MegaPack {

void MegaPackContentPage::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_pageWidth));
    v(ENGINE_FIELD(_lines));
    v(ENGINE_FIELD(_scelaPerItemTheshold));
    // AddItems takes a remainder by this value, so it must not be zero; hence the lower bound of
    // 1.
    v(ENGINE_FIELD(_maxItemsPerLine), engine::Range(1, 100));
    v(ENGINE_FIELD(_spacingDecreaserPerItem));
    v(ENGINE_FIELD(_scaleDecreaserPerItem));
    v(ENGINE_FIELD(_minScale));
}

PageCapacity MegaPackContentPage::Capacity(int items, int threshold, int maxPerLine, float firstSpacing,
                                           float spacingStep, float scaleStep) {
    if (items <= threshold) {
        return {};
    }
    // With threshold 4, maxPerLine 6, firstSpacing 20, spacingStep 2 and scaleStep 0.05, 7 items
    // give k = 3, raised to 4, so spacing 12 and scale 0.2. With 12 items k = 8 is cut to 6, so
    // spacing 8 and scale 0.3.
    int k = items - threshold;
    if (k < threshold) {
        k = threshold;
    } else if (k > maxPerLine) {
        k = maxPerLine;
    }
    return PageCapacity{firstSpacing - spacingStep * static_cast<float>(k),
                        scaleStep * static_cast<float>(k)};
}

std::vector<MegaPackContentPage::Line*> MegaPackContentPage::Lines() const {
    std::vector<Line*> lines;
    for (const auto& line : _lines) {
        // References that no longer resolve are dropped, so the result can be shorter than _lines,
        // which TotalMaxItems still counts in full.
        if (Line* group = line.Get()) {
            lines.push_back(group);
        }
    }
    return lines;
}

float MegaPackContentPage::ItemSpacingOffset() const {
    const std::vector<Line*> lines = Lines();
    return lines.empty() ? 0.0f : static_cast<float>(lines.front()->GroupSpacing());
}

PageCapacity MegaPackContentPage::CalculateCapacityArgs(int itemsAmount) {
    const PageCapacity capacity =
        Capacity(itemsAmount, _scelaPerItemTheshold, _maxItemsPerLine, ItemSpacingOffset(),
                 _spacingDecreaserPerItem, _scaleDecreaserPerItem);
    // Only a count above the threshold replaces the stored reduction. A smaller one leaves the
    // value of an earlier call or of SetChildScaleMultiplier in force.
    if (itemsAmount > _scelaPerItemTheshold) {
        _itemScaleChanger = capacity.scale;
    }
    return capacity;
}

void MegaPackContentPage::SetSpacing(float spacing) {
    for (Line* line : Lines()) {
        // Lines take whole spacings: 12.6 becomes 13, where a plain cast would give 12.
        line->SetSpacing(static_cast<int>(std::lround(spacing)));
    }
}

void MegaPackContentPage::AddItems(const std::vector<OfferItem*>& items) {
    const std::vector<Line*> lines = Lines();
    if (lines.empty()) {
        return;
    }
    // The inner max keeps a negative total from turning into a huge unsigned count.
    const std::size_t count = std::min(items.size(), static_cast<std::size_t>(std::max(0, TotalMaxItems())));
    std::size_t line = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // With 3 items per line, indexes 0 to 2 go to the first line and index 3 opens the second.
        if (i > 0 && i % static_cast<std::size_t>(_maxItemsPerLine) == 0) {
            ++line;
        }
        // Live lines can run out before the count does. A null item ends the whole fill instead of
        // being passed over.
        if (line >= lines.size() || !items[i]) {
            break;
        }
        engine::Transform& transform = items[i]->GetTransform();
        transform.SetParent(&lines[line]->GetTransform(), false);
        engine::Vector3 scale = transform.LocalScale();
        // The reduction is subtracted from the item's present scale, so adding the same item twice
        // shrinks it twice. With _minScale 0.5, a scale of 1 and a reduction of 0.2 give 0.8, and
        // a reduction of 0.7 stops at 0.5. An item already at 0.4 stays there, because the lower
        // bound never exceeds its own scale.
        scale.x = std::clamp(scale.x - _itemScaleChanger, std::min(_minScale, scale.x), scale.x);
        scale.y = std::clamp(scale.y - _itemScaleChanger, std::min(_minScale, scale.y), scale.y);
        transform.SetLocalScale(scale);
    }
    for (Line* group : lines) {
        group->Recalculate();
    }
}

void MegaPackPageContainer::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_pages));
    v(ENGINE_FIELD(SwipeTheshold));
    v(ENGINE_FIELD(DragTheshold));
}

void MegaPackPageContainer::AddPage(MegaPackContentPage& page) {
    _pages.emplace_back(&page);
    engine::Transform& transform = page.GetTransform();
    transform.SetParent(&GetTransform(), false);
    // The new page is already in _pages, so this is null only when the first page's reference no
    // longer resolves; the new page's own width and place then serve instead.
    const MegaPackContentPage* first = FirstPage();
    const float width = first ? first->PageWidth() : page.PageWidth();
    // The index of the new page times the step: width 1000 and shift 100 put the third page 1800
    // to the right of the first. Measuring from the first page's current place keeps a page added
    // after a finished slide in line with the rest.
    const float offset = (width - _pageOffsetShift) * static_cast<float>(_pages.size() - 1);
    const engine::Transform& origin = first ? first->GetTransform() : transform;
    // A page laid out by its rect keeps its place through its anchored position.
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&transform)) {
        const auto* originRect = dynamic_cast<const engine::ui::RectTransform*>(&origin);
        engine::Vector2 position = originRect ? originRect->AnchoredPosition() : rect->AnchoredPosition();
        position.x += offset;
        rect->SetAnchoredPosition(position);
        return;
    }
    engine::Vector3 position = origin.LocalPosition();
    position.x += offset;
    transform.SetLocalPosition(position);
}

void MegaPackPageContainer::OnPointerDown(engine::ui::PointerEventData& eventData) {
    // A second press while one is held is ignored, so the swipe is measured from the first press.
    if (_pointerDown) {
        return;
    }
    _pointerDown = true;
    _pointerDownPos = eventData.Position.x;
}

void MegaPackPageContainer::OnPointerUp(engine::ui::PointerEventData& eventData) {
    if (!_pointerDown) {
        return;
    }
    _pointerDown = false;
    MovePages(eventData.Position.x);
}

void MegaPackPageContainer::MovePages(float pointerX) {
    // A shorter movement counts as a tap; a distance equal to the threshold already swipes.
    if (std::abs(pointerX - _pointerDownPos) < SwipeTheshold) {
        return;
    }
    const MegaPackContentPage* first = FirstPage();
    if (!first) {
        return;
    }
    const float step = first->PageWidth() - _pageOffsetShift;
    float shift = 0;
    if (pointerX < _pointerDownPos) {
        // At the last page, as at the first page below, the swipe is dropped before the index or a
        // running slide is touched.
        if (_currentPageIndex + 1 >= static_cast<int>(_pages.size())) {
            return;
        }
        ++_currentPageIndex;
        shift = -step;
    } else {
        if (_currentPageIndex <= 0) {
            return;
        }
        --_currentPageIndex;
        shift = step;
    }
    // The old slide has to stop first, or two tweens would drive the same page's x.
    for (engine::Tween& tween : _slide) {
        tween.Kill();
    }
    _slide.clear();
    for (const auto& page : _pages) {
        if (MegaPackContentPage* content = page.Get()) {
            engine::Transform& transform = content->GetTransform();
            _slide.push_back(
                engine::Tweens::LocalMoveX(transform, transform.LocalPosition().x + shift, 1.0f));
        }
    }
}

void MegaPackPageContainer::OnDestroy() {
    // Stops a slide still under way, so it does not outlive the container that started it.
    for (engine::Tween& tween : _slide) {
        tween.Kill();
    }
    _slide.clear();
}

}  // namespace game::OffersSystem::MegaPack

ENGINE_REGISTER_COMPONENT(game::OffersSystem::MegaPack::MegaPackContentPage);
ENGINE_REGISTER_COMPONENT(game::OffersSystem::MegaPack::MegaPackPageContainer);
