#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualGroup/AbstractManualLayoutGroup.h"
#include "game/Hud/UI/Root/Screens/Shop/UIMainFastScroller.h"

namespace game::UI::Root::Screens::Shop::CommonUI {

// A snapping strip of tabs: a drag drops the selected tab (at once, or, when the strip stands at one
// of its ends, once it has moved away from where the drag began); when the drag ends and the strip has
// slowed to the threshold speed, the tab nearest the viewport's centre is selected and scrolled to the
// middle. A new drag cancels a waiting snap and stops the scroll.
class UIElasticScroll final : public engine::Component,
                              public engine::ui::IEndDragHandler,
                              public engine::ui::IBeginDragHandler {
public:
    ENGINE_COMPONENT(UIElasticScroll)

    static constexpr float FLOAT_TOLERANCE = 0.001f;

    engine::Event<> DeselectElement;
    engine::Event<int> SelectElement;

    ENGINE_FIELDS(UIElasticScroll);
    void OnDisable() override;
    void OnDestroy() override;
    void OnEndDrag(engine::ui::PointerEventData& eventData) override;
    void OnBeginDrag(engine::ui::PointerEventData& eventData) override;

    // The tabs in index order; caches the viewport centre.
    void SetElements(std::vector<engine::ui::RectTransform*> elements);
    // Recalculates the content layout at once and caches the viewport centre again.
    void RecalculateLayout();
    void ScrollTo(engine::ui::RectTransform& tabRectTransform);
    // Completion of the snap's scroll: with true, selects the closest tab again and centres it at once.
    void OnScrolledToClosest(bool scrollEnd);

private:
    void CacheViewportCenter();
    // The index of the tab nearest the cached viewport centre (earlier tabs win ties);
    // std::logic_error without tabs.
    int ClosestElement() const;
    engine::Task<void> Snap(engine::CancellationToken token);
    void EndDeselectSubscription();

    engine::Ref<UIMainFastScroller> m_scroller;
    float m_scrollVelocityMagnitudeThreshold = 0.0f;
    engine::Ref<ManualLayout::ManualGroup::AbstractManualLayoutGroup> m_content;
    engine::Ref<engine::ui::ScrollRect> m_scrollRect;
    std::vector<engine::Ref<engine::ui::RectTransform>> m_elements;
    std::shared_ptr<engine::CancellationTokenSource> m_cts;
    engine::Vector2 m_viewPortCenter;
    float m_prevScrollXValue = 0.0f;
    engine::EventHandle m_deselectDisposable;
};

}  // namespace game::UI::Root::Screens::Shop::CommonUI
