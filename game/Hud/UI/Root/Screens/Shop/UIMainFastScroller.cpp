/*
 * Turns requests to show an element into scrolls of one scroll view. The public methods choose the
 * element, axes and reference points, and all pass through Scroll, which first cancels the eased
 * scroll in progress and then either jumps or starts a new one. The link between them is
 * m_running, the cancellation source of the latest eased scroll. ScrollAutoVerticalIfOutside waits
 * a frame before it measures and reaches Scroll only when the element sticks out.
 */
#include "game/Hud/UI/Root/Screens/Shop/UIMainFastScroller.h"

#include <utility>

#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/json/FieldVisitor.h"

namespace game::UI::Root::Screens::Shop {

namespace {

// Null when the component sits on a plain transform; callers then do nothing.
engine::ui::RectTransform* RectOf(engine::Component& component) {
    return dynamic_cast<engine::ui::RectTransform*>(&component.GetTransform());
}

engine::Task<void> ScrollIntoViewNextFrame(UIMainFastScroller& scroller,
                                           engine::Ref<engine::ui::RectTransform> element,
                                           std::function<void(engine::ui::RectTransform&)> scroll) {
    // NoThrow makes a cancelled wait come back as a status instead of an exception. The status
    // must be tested before `scroll` runs, because that function captures the scroller, which is
    // gone if its destroy token fired. The element may also die during the wait, hence the Ref.
    const engine::WaitStatus status = co_await engine::NextFrame(scroller.DestroyToken()).NoThrow();
    if (status == engine::WaitStatus::Canceled || !element) {
        co_return;
    }
    scroll(*element);
}

}  // namespace

void UIMainFastScroller::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(m_scrollTime));
    visitor(ENGINE_FIELD(m_scrollRect));
    visitor(ENGINE_FIELD(m_targetBound));
    visitor(ENGINE_FIELD(m_rectBound));
    visitor(ENGINE_FIELD(m_checkScrollEpsilonOnSmoothScrolling));
}

void UIMainFastScroller::OnDisable() {
    TryStopScroll();
}

UICollectionScroller::Axis UIMainFastScroller::Direction() const {
    // Starts from 0, which names no axis: without a scroll view, or with one that scrolls neither
    // way, Has is false for both bits. A view scrolling both ways gives 1 | 2 = 3.
    int bits = 0;
    if (const engine::ui::ScrollRect* scrollRect = m_scrollRect.Get()) {
        if (scrollRect->Horizontal()) {
            bits |= static_cast<int>(UICollectionScroller::Axis::Horizontal);
        }
        if (scrollRect->Vertical()) {
            bits |= static_cast<int>(UICollectionScroller::Axis::Vertical);
        }
    }
    return static_cast<UICollectionScroller::Axis>(bits);
}

void UIMainFastScroller::ScrollTo(engine::Component& uiElement, std::function<void()> onScrollCallback) {
    ScrollTo(uiElement, false, std::move(onScrollCallback));
}

void UIMainFastScroller::ScrollTo(engine::Component& uiElement, bool allowScrollNotActiveElements,
                                  std::function<void()> onScrollCallback) {
    if (!allowScrollNotActiveElements && !uiElement.IsActiveAndEnabled()) {
        return;
    }
    if (engine::ui::RectTransform* rect = RectOf(uiElement)) {
        Scroll(*rect, Direction(), m_targetBound, m_rectBound, {}, std::move(onScrollCallback));
    }
}

void UIMainFastScroller::ScrollTo(engine::ui::RectTransform& rt, std::function<void(bool)> callback,
                                  std::function<void()> onScrollCallback) {
    Scroll(rt, Direction(), m_targetBound, m_rectBound, std::move(callback), std::move(onScrollCallback));
}

void UIMainFastScroller::ScrollAutoVerticalIfOutside(engine::Component& uiElement) {
    // Stops at once and not after the wait, so an older scroll does not keep moving the view
    // during that frame.
    TryStopScroll();
    engine::ui::RectTransform* rect = RectOf(uiElement);
    if (rect == nullptr) {
        return;
    }
    ScrollIntoViewNextFrame(*this, rect, [this](engine::ui::RectTransform& element) {
        engine::ui::ScrollRect* scrollRect = m_scrollRect.Get();
        if (scrollRect == nullptr) {
            return;
        }
        auto* own = dynamic_cast<engine::ui::RectTransform*>(&scrollRect->GetTransform());
        if (own == nullptr) {
            return;
        }
        // The box is brought into the view's own local space so the edges compare directly. For a
        // view spanning -100..100, an element at -400..-300 has its minimum below -100 and is
        // aligned by its bottom.
        const engine::Bounds box = UICollectionScroller::TransformBoundsTo(&element, *own);
        const engine::Rect view = own->GetRect();
        // The upper edge is tested first, so an element taller than the view that sticks out at
        // both ends is aligned by its top.
        if (box.Max().y > view.YMax()) {
            Scroll(element, UICollectionScroller::Axis::Vertical, Bound::Up, Bound::Up, {}, {});
        } else if (box.Min().y < view.YMin()) {
            Scroll(element, UICollectionScroller::Axis::Vertical, Bound::Bottom, Bound::Bottom, {}, {});
        }
    }).Forget();
}

void UIMainFastScroller::TryStopScroll() {
    // The member is emptied before Cancel runs, so code reached from the cancellation finds no
    // running scroll, while the local pointer keeps the source alive until Cancel returns.
    if (std::shared_ptr<engine::CancellationTokenSource> running = std::exchange(m_running, nullptr)) {
        running->Cancel();
    }
}

void UIMainFastScroller::Scroll(engine::ui::RectTransform& element, UICollectionScroller::Axis direction,
                                Bound targetBound, Bound viewBound, std::function<void(bool)> callback,
                                std::function<void()> onScrollCallback) {
    TryStopScroll();
    engine::ui::ScrollRect* scrollRect = m_scrollRect.Get();
    if (scrollRect == nullptr) {
        return;
    }
    // Neither callback is passed on here, so an instant scroll reports nothing to its caller.
    if (m_scrollTime == 0.0f) {
        UICollectionScroller::ScrollTo(*scrollRect, element, direction, targetBound, viewBound);
        return;
    }
    auto running = std::make_shared<engine::CancellationTokenSource>();
    // Stored before the scroll starts, because its first step and the false callback run inside
    // the call below. A callback that stops or replaces the scroll must already find this source.
    m_running = running;
    UICollectionScroller::ScrollSmoothlyTo(scrollRect, element, direction, targetBound, viewBound,
                                           m_scrollTime, m_checkScrollEpsilonOnSmoothScrolling,
                                           std::move(callback), std::move(onScrollCallback), running->Token())
        .Forget();
}

}  // namespace game::UI::Root::Screens::Shop

ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::Shop::UIMainFastScroller);
