#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/json/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualGroup/AbstractManualLayoutGroup.h"
#include "game/Monetisation/OffersSystem/OfferItem.h"

namespace game::OffersSystem::MegaPack {

// Spacing and scale reduction for a count of items on a page.
struct PageCapacity {
    float spacing = 0;
    float scale = 0;
};

// One page of mega-pack items in horizontal lines; many items shrink the spacing and the items.
class MegaPackContentPage final : public engine::Component {
    ENGINE_COMPONENT(MegaPackContentPage)

public:
    using Line = UI::Root::Screens::Shop::ManualLayout::ManualGroup::AbstractManualLayoutGroup;

    // (0, 0) up to `threshold` items; beyond, k = items - threshold held in [threshold, maxPerLine] (the
    // lower bound first) gives scale = scaleStep x k and spacing = firstSpacing - spacingStep x k.
    static PageCapacity Capacity(int items, int threshold, int maxPerLine, float firstSpacing,
                                 float spacingStep, float scaleStep);

    float PageWidth() const { return _pageWidth; }
    int ImpactPerItemsThreshold() const { return _scelaPerItemTheshold; }
    int MaxItemsPerLine() const { return _maxItemsPerLine; }
    int TotalMaxItems() const { return static_cast<int>(_lines.size()) * _maxItemsPerLine; }
    float ItemSpacingOffset() const;
    float ItemScaleChanger() const { return _itemScaleChanger; }
    std::vector<Line*> Lines() const;

    PageCapacity CalculateCapacityArgs(int itemsAmount);
    void SetSpacing(float spacing);
    void SetChildScaleMultiplier(float scale) { _itemScaleChanger = scale; }
    // At most TotalMaxItems items, line by line of MaxItemsPerLine, each shrunk by the scale reduction.
    void AddItems(const std::vector<OfferItem*>& items);
    ENGINE_FIELDS(MegaPackContentPage);

private:
    float _pageWidth = 0;
    std::vector<engine::Ref<Line>> _lines;
    int _scelaPerItemTheshold = 0;
    int _maxItemsPerLine = 1;
    float _spacingDecreaserPerItem = 0;
    float _scaleDecreaserPerItem = 0;
    float _minScale = 0.5f;
    float _itemScaleChanger = 0;
};

// Pages side by side that slide by a page when the player swipes.
class MegaPackPageContainer final : public engine::Component,
                                    public engine::ui::IPointerDownHandler,
                                    public engine::ui::IPointerUpHandler {
    ENGINE_COMPONENT(MegaPackPageContainer)

public:
    float SwipeTheshold = 0.2f;
    float DragTheshold = 0.2f;

    const std::vector<engine::Ref<MegaPackContentPage>>& Pages() const { return _pages; }
    MegaPackContentPage* FirstPage() const { return _pages.empty() ? nullptr : _pages.front().Get(); }
    int CurrentPageIndex() const { return _currentPageIndex; }
    float PageOffsetShift() const { return _pageOffsetShift; }

    void AddPage(MegaPackContentPage& page);
    void SetPageOffsetShift(float shift) { _pageOffsetShift = shift; }
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    // Slides a page to the left (a swipe towards smaller x) or to the right, when there is one.
    void MovePages(float pointerX);

    void OnDestroy() override;
    ENGINE_FIELDS(MegaPackPageContainer);

private:
    std::vector<engine::Ref<MegaPackContentPage>> _pages;
    float _pageOffsetShift = 0;
    bool _pointerDown = false;
    float _pointerDownPos = 0;
    int _currentPageIndex = 0;
    std::vector<engine::Tween> _slide;
};

}  // namespace game::OffersSystem::MegaPack
