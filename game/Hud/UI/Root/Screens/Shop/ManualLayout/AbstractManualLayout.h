#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/json/EnumNames.h"
#include "engine/ui/RectTransform.h"

namespace game::UI::Root::Screens::Shop::ManualLayout {

// The base of the hand-written layouts: components that size and place UI rectangles only when told
// to, at once (Recalculate) or once at the start of the next frame however often they were asked in a
// frame (MarkToRecalculateAtTheEndOfFrame). Nested layouts resolve from the inside out: a layout first
// recalculates its sub-layouts, then measures them.
//
// Template data: "m_subLayouts" lists the sub-layouts explicitly, as the paths of the direct children
// in sibling order, each naming the child's first layout component, e.g.
//     "m_subLayouts": ["Header", "Items"]
// (children without a layout are left out). Init() builds the same list from the children, for layouts
// made in code. "m_rectTransform" may be left out: the layout's own rectangle is taken then.
class AbstractManualLayout : public engine::Component {
public:
    ENGINE_TYPE_NAME(AbstractManualLayout)

    enum class Alignment { Start = 0, Center = 1, End = 2 };
    ENGINE_MEMBER_ENUM_NAMES(Alignment, Start, Center, End);

    ENGINE_FIELDS(AbstractManualLayout);
    void Awake() override;
    void OnEnable() override;

    virtual void Recalculate() = 0;
    // Stores the own rectangle and, as sub-layouts, the first layout of each direct child in child order
    // (inactive children count).
    virtual void Init();

    // One deferred Recalculate at the start of the next frame, however many marks come before it.
    void MarkToRecalculateAtTheEndOfFrame();
    // Defers the first time; recalculates at once every later time.
    void MarkOnceThenRecalculate();

    bool NeedToRecalculate() const noexcept { return m_needToRecalculate; }
    engine::ui::RectTransform* RectTransform() const { return m_rectTransform.Get(); }
    const std::vector<engine::Ref<AbstractManualLayout>>& SubLayouts() const noexcept { return m_subLayouts; }
    bool IsSubLayoutsStatic() const noexcept { return m_isSubLayoutsStatic; }
    void SetSubLayoutsStatic(bool value) noexcept { m_isSubLayoutsStatic = value; }
    void SetRecalculateOnEnable(bool value) noexcept { m_recalculateOnEnable = value; }
    // The scroll view that RecalculateScroll sizes to its content.
    void SetScrollView(engine::ui::RectTransform* viewport, engine::ui::RectTransform* scrollRect,
                       engine::ui::RectTransform* content, float maxWidth, float maxHeight);

    // Called by the frame-start pass.
    void RunDeferredRecalculation();

protected:
    void RecalculateSubLayouts();
    void RecalculateScroll();
    // The own rectangle (taken from the object when the template gave none, also before the layout
    // woke); std::logic_error when the object has none.
    engine::ui::RectTransform& Rect();

private:
    bool m_recalculateOnEnable = false;
    bool m_isSubLayoutsStatic = true;
    std::vector<engine::Ref<AbstractManualLayout>> m_subLayouts;
    bool m_isNonStaticScrollView = false;
    engine::Ref<engine::ui::RectTransform> m_viewportRect;
    engine::Ref<engine::ui::RectTransform> m_scrollRect;
    engine::Ref<engine::ui::RectTransform> m_manualContentRect;
    float m_maxWidth = 0.0f;
    float m_maxHeight = 0.0f;
    engine::Ref<engine::ui::RectTransform> m_rectTransform;
    bool m_needToRecalculate = false;
    bool m_wasMarked = false;
};

}  // namespace game::UI::Root::Screens::Shop::ManualLayout
