/*
 * Turns drags on a horizontal strip into a selection that comes to rest in the middle of the view.
 * OnBeginDrag stops a running scroll and makes a fresh cancellation source; OnEndDrag hands its
 * token to the Snap coroutine, which waits for the strip to slow down, raises SelectElement and
 * starts the scroller. Cancelling the source, on the next drag or on disable, ends a wait still in
 * progress. The choice is measured against m_viewPortCenter, which only SetElements and
 * RecalculateLayout refresh, so the elements must be set before a drag ends.
 */
#include "game/Hud/UI/Root/Screens/Shop/CommonUI/UIElasticScroll.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/OperationCanceled.h"
#include "engine/json/FieldVisitor.h"
#include "engine/ui/PointerEventData.h"
#include "game/Hud/UI/Root/Screens/Shop/UICollectionScroller.h"
#include "game/Utils/UI/UIHelper.h"

namespace game::UI::Root::Screens::Shop::CommonUI {

namespace {

engine::Vector2 CenterOf(const engine::ui::RectTransform& rect) {
    return Utils::UI::UIHelper::GetRectTransformCenter(rect);
}

}  // namespace

void UIElasticScroll::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(m_scroller));
    visitor(ENGINE_FIELD(m_scrollVelocityMagnitudeThreshold));
    visitor(ENGINE_FIELD(m_content));
    visitor(ENGINE_FIELD(m_scrollRect));
}

void UIElasticScroll::SetElements(std::vector<engine::ui::RectTransform*> elements) {
    m_elements.clear();
    // Entries are stored one for one, so the index raised by SelectElement is the position in the
    // caller's list.
    for (engine::ui::RectTransform* element : elements) {
        m_elements.emplace_back(element);
    }
    CacheViewportCenter();
}

void UIElasticScroll::RecalculateLayout() {
    if (auto* content = m_content.Get()) {
        content->Recalculate();
    }
    // Read after the layout, so that the centre reflects any size or position the layout has just
    // set.
    CacheViewportCenter();
}

void UIElasticScroll::CacheViewportCenter() {
    const engine::ui::ScrollRect* scrollRect = m_scrollRect.Get();
    if (scrollRect == nullptr) {
        return;
    }
    const engine::ui::RectTransform* viewport = scrollRect->Viewport();
    // A scroll view without a viewport of its own is measured by its own rectangle. If neither is
    // there, the centre cached earlier stays.
    if (viewport == nullptr) {
        viewport = dynamic_cast<const engine::ui::RectTransform*>(&scrollRect->GetTransform());
    }
    if (viewport != nullptr) {
        m_viewPortCenter = CenterOf(*viewport);
    }
}

void UIElasticScroll::ScrollTo(engine::ui::RectTransform& tabRectTransform) {
    if (UIMainFastScroller* scroller = m_scroller.Get()) {
        // Both callbacks are empty, so a scroll asked for from outside does not end in
        // OnScrolledToClosest and raises no selection here.
        scroller->ScrollTo(tabRectTransform, std::function<void(bool)>(), std::function<void()>());
    }
}

int UIElasticScroll::ClosestElement() const {
    if (m_elements.empty()) {
        throw std::logic_error("UIElasticScroll has no elements to select");
    }
    int best = 0;
    float bestDistance = INFINITY;
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        const engine::ui::RectTransform* element = m_elements[i].Get();
        // A destroyed element is passed over but still counts in the index. If none is left the
        // result stays 0, so callers test the reference again before using it.
        if (element == nullptr) {
            continue;
        }
        const float distance = engine::Vector2::Distance(CenterOf(*element), m_viewPortCenter);
        // The strict comparison keeps the first of equals: distances of 50, 50 and 150 give index
        // 0.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void UIElasticScroll::OnBeginDrag(engine::ui::PointerEventData& /*eventData*/) {
    // A scroll left running would compete with the drag for the strip's position.
    if (UIMainFastScroller* scroller = m_scroller.Get()) {
        scroller->TryStopScroll();
    }
    if (m_cts) {
        m_cts->Cancel();
    }
    // A cancelled source stays cancelled, so the snap that follows this drag needs a new one.
    m_cts = std::make_shared<engine::CancellationTokenSource>();
    // Drops what an earlier drag may have left subscribed; with two handlers one move would
    // deselect twice.
    EndDeselectSubscription();

    engine::ui::ScrollRect* scrollRect = m_scrollRect.Get();
    const float x = scrollRect != nullptr ? scrollRect->NormalizedPosition().x : 0.0f;
    // The position runs from 0 to 1, so 0.9995 counts as the end (0.0005 off, tolerance 0.001)
    // while 0.5 deselects at once.
    const bool atAnEnd = std::fabs(x - 1.0f) <= FLOAT_TOLERANCE || std::fabs(x) <= FLOAT_TOLERANCE;
    if (scrollRect == nullptr || !atAnEnd) {
        DeselectElement.Raise();
        return;
    }
    // Standing at an end: the drag may only pull against the edge; deselect once the strip has moved
    // away from where the drag began.
    m_prevScrollXValue = x;
    // The handler removes itself before raising, so one drag deselects once however far it goes
    // on.
    m_deselectDisposable = scrollRect->OnValueChanged().Add([this](engine::Vector2 position) {
        if (std::fabs(position.x - m_prevScrollXValue) > FLOAT_TOLERANCE) {
            EndDeselectSubscription();
            DeselectElement.Raise();
        }
    });
}

void UIElasticScroll::OnEndDrag(engine::ui::PointerEventData& /*eventData*/) {
    // OnDisable takes the source away, and a drag end may come without a begin; the snap still
    // needs a token that can be cancelled.
    if (!m_cts) {
        m_cts = std::make_shared<engine::CancellationTokenSource>();
    }
    // Nobody awaits the task, so Snap has to handle its own exceptions. A strip that is already
    // slow is selected within this call.
    Snap(m_cts->Token()).Forget();
}

engine::Task<void> UIElasticScroll::Snap(engine::CancellationToken token) {
    try {
        // The wait condition captures these copies and so reads nothing from the component while
        // the coroutine is suspended.
        const engine::Ref<engine::ui::ScrollRect> scrollRect = m_scrollRect;
        const float threshold = m_scrollVelocityMagnitudeThreshold;
        if (scrollRect && scrollRect->Velocity().Magnitude() > threshold) {
            // Named, not a temporary of the co_await expression: g++ 12 destroys such a temporary
            // twice when the wait ends by throwing.
            std::function<bool()> slowEnough = [scrollRect, threshold] {
                // A scroll view destroyed during the wait ends it too; otherwise the condition
                // could never come true.
                return !scrollRect || scrollRect->Velocity().Magnitude() <= threshold;
            };
            const engine::WaitStatus status =
                co_await engine::WaitUntil(std::move(slowEnough), token).NoThrow();
            // NoThrow reports cancellation as a status; returning here leaves the selection to the
            // drag that cancelled the wait.
            if (status == engine::WaitStatus::Canceled) {
                co_return;
            }
        }
        // Without elements this throws, and the last handler below logs it.
        const int closest = ClosestElement();
        SelectElement.Raise(closest);
        engine::ui::RectTransform* element = m_elements[static_cast<std::size_t>(closest)].Get();
        if (UIMainFastScroller* scroller = m_scroller.Get(); scroller != nullptr && element != nullptr) {
            // The scroll belongs to the scroller and may outlive this strip.
            const engine::Ref<UIElasticScroll> self(*this);
            scroller->ScrollTo(
                *element,
                [self](bool scrollEnd) {
                    // Empty once the strip is destroyed; the scroll then finishes without a second
                    // selection.
                    if (UIElasticScroll* strip = self.Get()) {
                        strip->OnScrolledToClosest(scrollEnd);
                    }
                },
                std::function<void()>());
        }
    } catch (const engine::OperationCanceled&) {
    } catch (...) {
        engine::Log::Exception(std::current_exception());
    }
}

void UIElasticScroll::OnScrolledToClosest(bool scrollEnd) {
    if (!scrollEnd) {
        return;
    }
    // Looked up again because the content has moved since the snap chose its element.
    const int closest = ClosestElement();
    SelectElement.Raise(closest);
    engine::ui::ScrollRect* scrollRect = m_scrollRect.Get();
    engine::ui::RectTransform* element = m_elements[static_cast<std::size_t>(closest)].Get();
    if (scrollRect == nullptr || element == nullptr) {
        return;
    }
    // The eased scroll can stop slightly off the middle. The offset between the two centres is
    // applied in one step to remove what is left.
    const engine::Vector2 offset = UICollectionScroller::GetOffset(
        *scrollRect, *element, UICollectionScroller::Bound::Center, UICollectionScroller::Bound::Center);
    UICollectionScroller::SetScrollPosition(*scrollRect, UICollectionScroller::Axis::Horizontal, offset);
}

void UIElasticScroll::EndDeselectSubscription() {
    // Clearing the handle makes repeated calls harmless. The handler captures this component, so
    // both OnDisable and OnDestroy come through here.
    if (m_deselectDisposable.IsValid()) {
        if (engine::ui::ScrollRect* scrollRect = m_scrollRect.Get()) {
            scrollRect->OnValueChanged().Remove(m_deselectDisposable);
        }
        m_deselectDisposable = {};
    }
}

void UIElasticScroll::OnDisable() {
    EndDeselectSubscription();
    // Moving the source out empties m_cts before Cancel runs, so a later drag end makes a new
    // source instead of using the cancelled one.
    if (std::shared_ptr<engine::CancellationTokenSource> cts = std::move(m_cts)) {
        cts->Cancel();
        cts->Dispose();
    }
}

void UIElasticScroll::OnDestroy() {
    EndDeselectSubscription();
}

}  // namespace game::UI::Root::Screens::Shop::CommonUI

ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::Shop::CommonUI::UIElasticScroll);
