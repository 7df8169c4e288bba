#pragma once

#include "engine/json/EnumNames.h"
#include "engine/json/Fields.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/AbstractManualLayout.h"

namespace game::UI::Root::Screens::Shop::ManualLayout {

// Per-element settings read by the groups: skip the element, or stretch it over the group's cross size
// (less its inner paddings, for a vertical group).
class ManualLayoutElement final : public AbstractManualLayout {
public:
    ENGINE_COMPONENT(ManualLayoutElement)

    enum class FlexState { Normal = 0, Stretched = 1 };
    ENGINE_MEMBER_ENUM_NAMES(FlexState, Normal, Stretched);

    ENGINE_FIELDS(ManualLayoutElement);
    void Recalculate() override { RecalculateSubLayouts(); }

    FlexState ElementFlexState() const noexcept { return m_flexState; }
    bool IgnoreInLayout() const noexcept { return m_ignoreInLayout; }
    void SetIgnoreInLayout(bool value) noexcept { m_ignoreInLayout = value; }
    void SetFlexState(FlexState state) noexcept { m_flexState = state; }
    void SetPaddings(float left, float right) noexcept {
        m_leftPadding = left;
        m_rightPadding = right;
    }

    // Size delta x = width, y unchanged.
    void SetWidth(float width);
    // The same, then the inner paddings taken off the width and the position moved by alignment.
    void SetWidth(float width, Alignment localAlignment);
    // Size delta y = height, x unchanged.
    void SetHeight(float height);

    // Whether a group lays out `child`: its object is active and carries no ignored element. The
    // element (or null) goes to `element`.
    static bool IsLaidOut(const engine::Transform& child, ManualLayoutElement*& element);
    static bool IsLaidOut(const engine::Transform& child) {
        ManualLayoutElement* element = nullptr;
        return IsLaidOut(child, element);
    }

private:
    bool m_ignoreInLayout = false;
    FlexState m_flexState = FlexState::Normal;
    float m_leftPadding = 0.0f;
    float m_rightPadding = 0.0f;
};

}  // namespace game::UI::Root::Screens::Shop::ManualLayout
