/*
 * Watches a scroll view and publishes the index of the section under the trigger line through a
 * reactive property. The value-changed listener only stores the newest position; a per-frame
 * subscription picks it up at intervals and passes it to Check, which measures the sections with
 * UICollectionScroller::GetOffset. Enabling the component runs Check directly. Awake has to come
 * first, since it reads the group spacing and, for a fixed set of children, collects the sections
 * that Check walks through.
 */
#include "game/Hud/UI/Root/Screens/Shop/UIMainScrollTabsChecker.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/json/FieldVisitor.h"
#include "engine/rx/FrameStreams.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualGroup/AbstractManualLayoutGroup.h"

namespace game::UI::Root::Screens::Shop {

namespace {
// Limits the cost of walking the sections while scrolling: at 60 frames a second there are at most
// 12 sampled checks a second.
constexpr int SAMPLE_EVERY_FRAMES = 5;
}  // namespace

void UIMainScrollTabsChecker::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(m_contentRoot));
    visitor(ENGINE_FIELD(m_scrollRect));
    visitor(ENGINE_FIELD(m_axis));
    visitor(ENGINE_FIELD(m_isChildrenCountChanging));
    visitor(ENGINE_FIELD(m_isConcretePadding));
    visitor(ENGINE_FIELD(m_minScrollDelta));
    visitor(ENGINE_FIELD(m_maxScrollDelta));
    visitor(ENGINE_FIELD(m_padding));
}

void UIMainScrollTabsChecker::Awake() {
    // The spacing stays 0 when there is no content root or it has no layout group. It is read
    // once, so later changes in the group don't reach the trigger line.
    m_groupSpacing = 0;
    if (engine::Transform* root = m_contentRoot.Get()) {
        if (const auto* group =
                root->GetGameObject().GetComponent<ManualLayout::ManualGroup::AbstractManualLayoutGroup>()) {
            m_groupSpacing = group->GroupSpacing();
        }
    }
    // A changing set of children is collected anew in Check instead.
    if (!m_isChildrenCountChanging) {
        CollectSections();
    }
    if (engine::ui::ScrollRect* scrollRect = m_scrollRect.Get()) {
        // Each event overwrites the stored position, so a burst of changes within one interval
        // costs a single check, made with the last of them.
        _scrollHandle =
            scrollRect->OnValueChanged().Add([this](engine::Vector2 position) { _latestScroll = position; });
    }
    _sampling = engine::EveryUpdate(*this).Subscribe([this] {
        if (++_framesSinceSample < SAMPLE_EVERY_FRAMES) {
            return;
        }
        // The count restarts even when nothing was scrolled, so the interval runs on its own and a
        // change waits for at most five updates.
        _framesSinceSample = 0;
        if (!_latestScroll) {
            return;
        }
        const engine::Vector2 position = *_latestScroll;
        // Cleared before Check, so a scroll caused by a subscriber to the section index is kept
        // for the next sample and not wiped out.
        _latestScroll.reset();
        Check(position);
    });
}

void UIMainScrollTabsChecker::OnEnable() {
    if (const engine::ui::ScrollRect* scrollRect = m_scrollRect.Get()) {
        // Brings the index up to date straight away, without waiting for a scroll event or a
        // sample.
        Check(scrollRect->NormalizedPosition());
    }
}

void UIMainScrollTabsChecker::OnDestroy() {
    if (engine::ui::ScrollRect* scrollRect = m_scrollRect.Get()) {
        // The listener captures this component, so it must be detached from a scroll view that may
        // outlive it.
        scrollRect->OnValueChanged().Remove(_scrollHandle);
    }
    if (std::shared_ptr<engine::IDisposable> sampling = std::move(_sampling)) {
        sampling->Dispose();
    }
}

void UIMainScrollTabsChecker::CollectSections() {
    m_children.clear();
    if (engine::Transform* root = m_contentRoot.Get()) {
        for (engine::Transform* child : root->Children()) {
            // The place in this list is the index that gets reported, so it follows the order of
            // the children under the root.
            m_children.emplace_back(child->GetGameObject());
        }
    }
}

bool UIMainScrollTabsChecker::IsScrollBlocked() const {
    const engine::ui::ScrollRect* scrollRect = m_scrollRect.Get();
    return scrollRect != nullptr && !scrollRect->Enabled();
}

void UIMainScrollTabsChecker::BlockScroll() {
    if (engine::ui::ScrollRect* scrollRect = m_scrollRect.Get()) {
        scrollRect->SetEnabled(false);
    }
}

void UIMainScrollTabsChecker::UnblockScroll() {
    if (engine::ui::ScrollRect* scrollRect = m_scrollRect.Get()) {
        scrollRect->SetEnabled(true);
    }
}

void UIMainScrollTabsChecker::ResetScroll() {
    if (engine::ui::ScrollRect* scrollRect = m_scrollRect.Get()) {
        // The event reaches the listener from Awake, so the sampled check follows even if the view
        // was already at 0.
        UICollectionScroller::SetNormalizedPositionAndNotify(*scrollRect, {0.0f, 0.0f});
    }
}

// When no section is hit, the index keeps its previous value.
void UIMainScrollTabsChecker::Check(const engine::Vector2& normalizedPosition) {
    engine::ui::ScrollRect* scrollRect = m_scrollRect.Get();
    if (scrollRect == nullptr) {
        return;
    }
    if (m_isChildrenCountChanging) {
        CollectSections();
    }
    const bool horizontal = m_axis == Axis::Horizontal;
    const engine::ui::RectTransform* view = scrollRect->Viewport();
    if (view == nullptr) {
        view = dynamic_cast<const engine::ui::RectTransform*>(&scrollRect->GetTransform());
    }
    float trigger = static_cast<float>(m_padding);
    // A viewport 200 wide with a group spacing of 20 puts the line at 200 * 0.5 - 20 = 80 from the
    // edge. With concrete padding the viewport size and the spacing play no part.
    if (!m_isConcretePadding) {
        const engine::Rect viewRect = view != nullptr ? view->GetRect() : engine::Rect();
        trigger = (horizontal ? viewRect.width : viewRect.height) * 0.5f - static_cast<float>(m_groupSpacing);
    }
    // Counted from the first section's end of the scroll: the left, or the top for a vertical view.
    const float position = horizontal ? normalizedPosition.x : 1.0f - normalizedPosition.y;
    // Converted to int before subtracting, so an empty list gives -1 and the loop does not run.
    const int last = static_cast<int>(m_children.size()) - 1;
    for (int index = 0; index <= last; ++index) {
        engine::GameObject* section = m_children[static_cast<std::size_t>(index)].Get();
        // A destroyed section is passed over but keeps its place, so the indices of those after it
        // don't shift.
        if (section == nullptr) {
            continue;
        }
        const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(&section->GetTransform());
        if (rect == nullptr) {
            continue;
        }
        bool hit = false;
        if (horizontal) {
            const float start =
                UICollectionScroller::GetOffset(*scrollRect, *rect, UICollectionScroller::Bound::Left,
                                                UICollectionScroller::Bound::Left)
                    .x;
            const float end =
                UICollectionScroller::GetOffset(*scrollRect, *rect, UICollectionScroller::Bound::Right,
                                                UICollectionScroller::Bound::Left)
                    .x;
            // Offsets are view minus element, so a section from 50 to 150 right of the view's left
            // edge has start -50 and end -150. With the line at 80 that gives 30 and -70, a hit.
            // An edge exactly on the line gives 0 and is no hit.
            hit = trigger + start > 0.0f && trigger + end < 0.0f;
        } else {
            const float start =
                UICollectionScroller::GetOffset(*scrollRect, *rect, UICollectionScroller::Bound::Up,
                                                UICollectionScroller::Bound::Up)
                    .y;
            const float end =
                UICollectionScroller::GetOffset(*scrollRect, *rect, UICollectionScroller::Bound::Bottom,
                                                UICollectionScroller::Bound::Up)
                    .y;
            // The y axis points up, so sections below the view's top have positive offsets and the
            // signs turn round: 50 to 150 below the top with the line at 80 gives -30 and 70, a
            // hit.
            hit = start - trigger < 0.0f && end - trigger > 0.0f;
        }
        if (!hit) {
            continue;
        }
        // The ends override the hit, since the line may lie over a neighbour when the view can
        // scroll no further. With ten sections and the default limits, 0.995 reports 9 whichever
        // section was hit. This applies only once some section is under the line.
        int reported = index;
        if (position <= m_minScrollDelta) {
            reported = 0;
        } else if (position >= m_maxScrollDelta) {
            reported = last;
        }
        m_triggeredSectionIndex.SetValue(reported);
        // The first hit in child order wins, so overlapping sections report the earlier one.
        return;
    }
}

}  // namespace game::UI::Root::Screens::Shop

ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::Shop::UIMainScrollTabsChecker);
