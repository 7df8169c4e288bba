#pragma once

#include <functional>
#include <memory>

#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/Hud/UI/Root/Screens/Shop/UICollectionScroller.h"

namespace game::UI::Root::Screens::Shop {

// Scrolls its scroll view to an element, along the axes the view scrolls: eased over ScrollTime (one
// remembered scroll at a time, each new one stops the previous), or at once when ScrollTime is 0 (then
// no completion callback is called).
class UIMainFastScroller final : public engine::Component {
public:
    ENGINE_COMPONENT(UIMainFastScroller)

    using Bound = UICollectionScroller::Bound;

    ENGINE_FIELDS(UIMainFastScroller);
    void OnDisable() override;

    float ScrollTime() const noexcept { return m_scrollTime; }
    void SetScrollTime(float seconds) noexcept { m_scrollTime = seconds; }
    engine::ui::ScrollRect* ScrollRect() const { return m_scrollRect.Get(); }
    void SetScrollRect(engine::ui::ScrollRect* scrollRect) { m_scrollRect = scrollRect; }
    Bound TargetBound() const noexcept { return m_targetBound; }
    void SetTargetBound(Bound bound) noexcept { m_targetBound = bound; }
    Bound RectBound() const noexcept { return m_rectBound; }
    void SetRectBound(Bound bound) noexcept { m_rectBound = bound; }
    void SetCheckScrollEpsilonOnSmoothScrolling(bool value) noexcept {
        m_checkScrollEpsilonOnSmoothScrolling = value;
    }

    // Scrolls to an active and enabled element (any element when `allowScrollNotActiveElements`).
    void ScrollTo(engine::Component& uiElement, std::function<void()> onScrollCallback = {});
    void ScrollTo(engine::Component& uiElement, bool allowScrollNotActiveElements,
                  std::function<void()> onScrollCallback = {});
    // Scrolls to the rectangle; `callback` gets false when an eased scroll begins, true when it ends.
    void ScrollTo(engine::ui::RectTransform& rt, std::function<void(bool)> callback,
                  std::function<void()> onScrollCallback);
    // One frame later, scrolls the element vertically into the scroll view's own rectangle when it lies
    // above or below it.
    void ScrollAutoVerticalIfOutside(engine::Component& uiElement);
    // Stops the running eased scroll, if any.
    void TryStopScroll();

private:
    void Scroll(engine::ui::RectTransform& element, UICollectionScroller::Axis direction, Bound targetBound,
                Bound viewBound, std::function<void(bool)> callback, std::function<void()> onScrollCallback);
    UICollectionScroller::Axis Direction() const;

    float m_scrollTime = 0.5f;
    engine::Ref<engine::ui::ScrollRect> m_scrollRect;
    Bound m_targetBound = Bound::Center;
    Bound m_rectBound = Bound::Center;
    bool m_checkScrollEpsilonOnSmoothScrolling = true;
    std::shared_ptr<engine::CancellationTokenSource> m_running;
};

}  // namespace game::UI::Root::Screens::Shop
