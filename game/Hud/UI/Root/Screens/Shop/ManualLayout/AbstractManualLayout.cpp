/*
 * Holds what the manual layouts share: finding and recalculating sub-layouts, fitting a scroll
 * view to its content, and putting a recalculation off to the next frame. Derived layouts supply
 * Recalculate and can call the protected helpers from it. A mark enqueues the layout with the
 * current scheduler and sets m_needToRecalculate; RunDeferredRecalculation later does the work and
 * clears the flag.
 */
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/AbstractManualLayout.h"

#include <exception>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/json/FieldVisitor.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualLayoutScheduler.h"

namespace game::UI::Root::Screens::Shop::ManualLayout {

void AbstractManualLayout::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(m_recalculateOnEnable));
    visitor(ENGINE_FIELD(m_isSubLayoutsStatic));
    visitor(ENGINE_FIELD(m_subLayouts));
    visitor(ENGINE_FIELD(m_isNonStaticScrollView));
    visitor(ENGINE_FIELD(m_viewportRect));
    visitor(ENGINE_FIELD(m_scrollRect));
    visitor(ENGINE_FIELD(m_manualContentRect));
    visitor(ENGINE_FIELD(m_maxWidth));
    visitor(ENGINE_FIELD(m_maxHeight));
    visitor(ENGINE_FIELD(m_rectTransform));
}

void AbstractManualLayout::Awake() {
    if (!m_rectTransform) {
        m_rectTransform = dynamic_cast<engine::ui::RectTransform*>(&GetTransform());
    }
}

void AbstractManualLayout::OnEnable() {
    if (m_recalculateOnEnable) {
        Recalculate();
    }
}

void AbstractManualLayout::Init() {
    // Unlike Awake, this replaces a rectangle that the template gave.
    m_rectTransform = dynamic_cast<engine::ui::RectTransform*>(&GetTransform());
    // Cleared first, so that a repeated Init does not list a child twice.
    m_subLayouts.clear();
    for (engine::Transform* child : GetTransform().Children()) {
        if (auto* layout = child->GetGameObject().GetComponent<AbstractManualLayout>()) {
            m_subLayouts.emplace_back(layout);
        }
    }
}

void AbstractManualLayout::SetScrollView(engine::ui::RectTransform* viewport,
                                         engine::ui::RectTransform* scrollRect,
                                         engine::ui::RectTransform* content, float maxWidth,
                                         float maxHeight) {
    m_isNonStaticScrollView = true;
    m_viewportRect = viewport;
    m_scrollRect = scrollRect;
    m_manualContentRect = content;
    m_maxWidth = maxWidth;
    m_maxHeight = maxHeight;
}

void AbstractManualLayout::MarkToRecalculateAtTheEndOfFrame() {
    // While a recalculation is pending the layout is already queued, and a second entry would run
    // it twice.
    if (m_needToRecalculate) {
        return;
    }
    ManualLayoutScheduler* scheduler = ManualLayoutScheduler::Current();
    // The flag stays clear without a scheduler, so a later mark tries again.
    if (scheduler == nullptr) {
        return;
    }
    scheduler->Enqueue(*this);
    m_needToRecalculate = true;
}

void AbstractManualLayout::MarkOnceThenRecalculate() {
    // Nothing resets this flag, so a layout is deferred this way once in its life.
    if (m_wasMarked) {
        Recalculate();
        return;
    }
    MarkToRecalculateAtTheEndOfFrame();
    m_wasMarked = true;
}

void AbstractManualLayout::RunDeferredRecalculation() {
    // The layout or its object may have been destroyed between the mark and this pass.
    if (IsDestroyRequested() || GetGameObject().IsDestroyRequested()) {
        return;
    }
    try {
        Recalculate();
    } catch (...) {
        // The flag stays set: later marks of this layout do nothing.
        engine::Log::Exception(std::current_exception());
        return;
    }
    // Cleared only after the work, so a mark that the layout makes on itself during Recalculate is
    // ignored.
    m_needToRecalculate = false;
}

void AbstractManualLayout::RecalculateSubLayouts() {
    // A non-static layout searches its direct children each time and so picks up those added or
    // removed since. Deeper levels are left to each child's own Recalculate.
    if (!m_isSubLayoutsStatic) {
        for (engine::Transform* child : GetTransform().Children()) {
            if (auto* layout = child->GetGameObject().GetComponent<AbstractManualLayout>()) {
                layout->Recalculate();
            }
        }
        return;
    }
    for (const engine::Ref<AbstractManualLayout>& entry : m_subLayouts) {
        // A listed sub-layout that has since been destroyed is skipped.
        if (AbstractManualLayout* layout = entry.Get()) {
            layout->Recalculate();
        }
    }
}

void AbstractManualLayout::RecalculateScroll() {
    engine::ui::RectTransform* content = m_manualContentRect.Get();
    if (!m_isNonStaticScrollView || content == nullptr) {
        return;
    }
    const engine::Vector2 contentSize = content->SizeDelta();
    // A maximum of 0 means no limit. Content of 500 by 80 with maxima 300 and 0 gives 300 by 80.
    const float width = m_maxWidth != 0.0f && contentSize.x > m_maxWidth ? m_maxWidth : contentSize.x;
    const float height = m_maxHeight != 0.0f && contentSize.y > m_maxHeight ? m_maxHeight : contentSize.y;
    // The viewport and the scroll view get the same size, and either may be absent.
    if (engine::ui::RectTransform* viewport = m_viewportRect.Get()) {
        viewport->SetSizeDelta({width, height});
    }
    if (engine::ui::RectTransform* scroll = m_scrollRect.Get()) {
        scroll->SetSizeDelta({width, height});
    }
}

engine::ui::RectTransform& AbstractManualLayout::Rect() {
    // Looked up here as well, since a layout may be recalculated before its Awake has run.
    if (!m_rectTransform) {
        m_rectTransform = dynamic_cast<engine::ui::RectTransform*>(&GetTransform());
    }
    engine::ui::RectTransform* rect = m_rectTransform.Get();
    if (rect == nullptr) {
        throw std::logic_error(std::string(GetTypeName()) + " on \"" + Name() + "\" has no UI rectangle");
    }
    return *rect;
}

}  // namespace game::UI::Root::Screens::Shop::ManualLayout
