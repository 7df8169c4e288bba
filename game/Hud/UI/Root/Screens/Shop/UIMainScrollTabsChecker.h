#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/ui/ScrollRect.h"
#include "game/Hud/UI/Root/Screens/Shop/UICollectionScroller.h"

namespace game::UI::Root::Screens::Shop {

// Reports which section (direct child of the content root) lies under a trigger line of a scrolled
// view, so that a tab strip can follow the scrolling. The line lies the padding (or half the viewport
// less the content group's spacing) from the viewport's left edge, or from its top edge for a vertical
// view; a section is under it when it starts before the line and ends after it. Near the start of the
// scroll (normalised position at most the minimum delta, counted from the top for a vertical view) the
// first section is reported, near the end the last. Scroll changes are checked every fifth frame.
class UIMainScrollTabsChecker final : public engine::Component {
public:
    ENGINE_COMPONENT(UIMainScrollTabsChecker)

    using Axis = UICollectionScroller::Axis;

    ENGINE_FIELDS(UIMainScrollTabsChecker);
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    const engine::IReadOnlyReactiveProperty<int>& TriggeredSectionIndex() const {
        return m_triggeredSectionIndex.AsReadOnly();
    }
    bool IsScrollBlocked() const;
    void BlockScroll();
    void UnblockScroll();
    // Both normalised positions to 0, with one value-changed event.
    void ResetScroll();

    // Runs the check with a normalised position.
    void Check(const engine::Vector2& normalizedPosition);

private:
    void CollectSections();

    engine::Ref<engine::Transform> m_contentRoot;
    engine::Ref<engine::ui::ScrollRect> m_scrollRect;
    Axis m_axis = Axis::Horizontal;
    bool m_isChildrenCountChanging = false;
    bool m_isConcretePadding = false;
    float m_minScrollDelta = 0.01f;
    float m_maxScrollDelta = 0.99f;
    int m_padding = 0;
    engine::ReactiveProperty<int> m_triggeredSectionIndex{0};
    std::vector<engine::Ref<engine::GameObject>> m_children;
    int m_groupSpacing = 0;

    std::optional<engine::Vector2> _latestScroll;
    int _framesSinceSample = 0;
    engine::EventHandle _scrollHandle;
    std::shared_ptr<engine::IDisposable> _sampling;
};

}  // namespace game::UI::Root::Screens::Shop
