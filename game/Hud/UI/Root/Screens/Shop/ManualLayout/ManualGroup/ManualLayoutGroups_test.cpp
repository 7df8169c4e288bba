/*
 * Checks the layout groups by building small trees of rectangles, running Recalculate and
 * comparing the resulting anchors, pivots, positions and sizes. The row and column cases are
 * tables of GroupCase, which MakeGroup turns into a group with children and Check compares with
 * the expected values. Stretching, self-placement, the expanding group and the offset group have
 * tests of their own, since they need other settings or more than one pass.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/LayoutTesting_test.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualGroup/ManualExpandingGroup.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualGroup/ManualHorizontalLayoutGroup.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualGroup/ManualOffsetLayoutGroup.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualGroup/ManualVerticalLayoutGroup.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualLayoutElement.h"

namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGroup {
namespace {

using Alignment = AbstractManualLayout::Alignment;
using engine::Vector2;
using Testing::Add;
using Testing::MakeRect;

// How a child of the fixture is set up.
enum class Child { Plain, Inactive, Ignored, Stretched };

// One table row: the group's settings, its children and the expected result. MakeGroup reads only
// the settings and the children, so a test that does its own checks can leave the expected values
// empty.
struct GroupCase {
    std::string name;
    Padding paddings;
    int spacing;
    Alignment alignment;
    std::vector<Vector2> sizes;
    // Matched to sizes by index; children past the end of this list count as Plain, so {Plain,
    // Inactive} describes three children of which only the second is special.
    std::vector<Child> kinds;
    // Expected anchored positions of the children, the shared anchor x (vertical) or y (horizontal),
    // and the group's size.
    std::vector<Vector2> positions;
    float anchor;
    Vector2 groupSize;
};

// Builds a parentless group and its children from a case without running the layout. Pointers are
// appended to children, so a caller that reuses the vector has to clear it first. Skipped children
// are listed too, which keeps indices in step with c.sizes.
template <class Group>
Group& MakeGroup(const GroupCase& c, std::vector<engine::ui::RectTransform*>& children) {
    engine::ui::RectTransform& root = MakeRect("Group", nullptr);
    auto& group = Add<Group>(root);
    group.SetPaddings(c.paddings);
    group.SetSpacing(c.spacing);
    group.SetGroupLocalAlignment(c.alignment);
    for (std::size_t i = 0; i < c.sizes.size(); ++i) {
        auto& child = MakeRect("Child" + std::to_string(i), &root, c.sizes[i]);
        const Child kind = i < c.kinds.size() ? c.kinds[i] : Child::Plain;
        if (kind == Child::Inactive) {
            child.GetGameObject().SetActive(false);
        } else if (kind == Child::Ignored) {
            Add<ManualLayoutElement>(child).SetIgnoreInLayout(true);
        } else if (kind == Child::Stretched) {
            auto& element = Add<ManualLayoutElement>(child);
            element.SetFlexState(ManualLayoutElement::FlexState::Stretched);
            // These inner paddings add up to 10 and are what the column's stretching test
            // subtracts from the group's width.
            element.SetPaddings(4, 6);
        }
        children.push_back(&child);
    }
    return group;
}

// Runs each case on a fresh group and compares the laid-out children with the expected positions.
// The vertical flag only selects which anchor is expected: (c.anchor, 1) at the top for a column,
// (0, c.anchor) at the left for a row.
template <class Group>
void Check(const std::vector<GroupCase>& cases, bool vertical) {
    for (const GroupCase& c : cases) {
        // Adds the case name to failure messages, since all cases share the same assertions.
        SCOPED_TRACE(c.name);
        std::vector<engine::ui::RectTransform*> children;
        Group& group = MakeGroup<Group>(c, children);
        group.Recalculate();
        // Expected positions exist only for laid-out children, so they need their own index: with
        // the middle one of three skipped, child 2 is compared with position 1.
        std::size_t placed = 0;
        for (std::size_t i = 0; i < children.size(); ++i) {
            const Child kind = i < c.kinds.size() ? c.kinds[i] : Child::Plain;
            if (kind == Child::Inactive || kind == Child::Ignored) {
                continue;
            }
            // Guards the index below. A failing ASSERT returns from Check, so the remaining cases
            // are not run either.
            ASSERT_LT(placed, c.positions.size());
            EXPECT_EQ(children[i]->AnchoredPosition(), c.positions[placed]) << "child " << i;
            const Vector2 anchor = vertical ? Vector2(c.anchor, 1) : Vector2(0, c.anchor);
            EXPECT_EQ(children[i]->AnchorMin(), anchor) << "child " << i;
            EXPECT_EQ(children[i]->AnchorMax(), anchor) << "child " << i;
            EXPECT_EQ(children[i]->Pivot(), anchor) << "child " << i;
            ++placed;
        }
        // Catches the opposite mismatch, a case that expects more positions than there were
        // children placed.
        EXPECT_EQ(placed, c.positions.size());
        EXPECT_EQ(group.RectTransform()->SizeDelta(), c.groupSize);
    }
}

class ManualLayoutGroupTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the runtime exists before the test body
    // creates its objects and is not shared between tests.
    engine::Runtime _runtime;
};

// With top padding 5 and spacing 10, the heights 40 and 60 put the children at -5, -55 and -125,
// and the last height of 50 plus the bottom padding gives 180. The width is the widest child, 50,
// plus 8 on both sides. A skipped child takes up neither room nor spacing: 5 + 40 + 10 + 50 + 5 =
// 110.
TEST_F(ManualLayoutGroupTest, VerticalGroupStacksChildrenFromTheTop) {
    const Padding p{8, 8, 5, 5};
    const std::vector<Vector2> three{{30, 40}, {50, 60}, {20, 50}};
    Check<ManualVerticalLayoutGroup>(
        {
            {"start", p, 10, Alignment::Start, three, {}, {{8, -5}, {8, -55}, {8, -125}}, 0, {66, 180}},
            {"centre", p, 10, Alignment::Center, three, {}, {{0, -5}, {0, -55}, {0, -125}}, 0.5f, {66, 180}},
            {"end", p, 10, Alignment::End, three, {}, {{-8, -5}, {-8, -55}, {-8, -125}}, 1, {66, 180}},
            {"inactive middle child",
             p,
             10,
             Alignment::Start,
             three,
             {Child::Plain, Child::Inactive},
             {{8, -5}, {8, -55}},
             0,
             {46, 110}},
            {"ignored middle child",
             p,
             10,
             Alignment::Start,
             three,
             {Child::Plain, Child::Ignored},
             {{8, -5}, {8, -55}},
             0,
             {46, 110}},
            {"no child", p, 10, Alignment::Start, {}, {}, {}, 0, {16, 0}},
        },
        true);
}

// Four different paddings are used so that a mixed-up side shows in the numbers. The height is the
// tallest child, 60, plus 4 and 6. When the first child is ignored, the second one starts at the
// left padding, and the width is 3 + 50 + 5 + 20 + 7 = 85.
TEST_F(ManualLayoutGroupTest, HorizontalGroupRowsChildrenFromTheLeft) {
    const Padding p{3, 7, 4, 6};
    const std::vector<Vector2> three{{30, 40}, {50, 60}, {20, 50}};
    Check<ManualHorizontalLayoutGroup>(
        {
            // Start sits on the bottom edge above the bottom padding, End hangs below the top padding.
            {"start", p, 5, Alignment::Start, three, {}, {{3, 6}, {38, 6}, {93, 6}}, 0, {120, 70}},
            {"centre", p, 5, Alignment::Center, three, {}, {{3, 0}, {38, 0}, {93, 0}}, 0.5f, {120, 70}},
            {"end", p, 5, Alignment::End, three, {}, {{3, -4}, {38, -4}, {93, -4}}, 1, {120, 70}},
            {"ignored first child",
             p,
             5,
             Alignment::Center,
             three,
             {Child::Ignored},
             {{3, 0}, {58, 0}},
             0.5f,
             {85, 70}},
        },
        false);
}

TEST_F(ManualLayoutGroupTest, StretchedElementsTakeTheGroupsCrossSize) {
    // Vertical: measured at width 0, then the group's width less the element's inner paddings.
    std::vector<engine::ui::RectTransform*> children;
    // The expected positions, anchor and group size are placeholders here, because this test does
    // not go through Check.
    GroupCase vertical{
        "", {8, 8, 0, 0}, 0, Alignment::Start, {{500, 20}, {60, 30}}, {Child::Stretched}, {}, 0, {}};
    auto& column = MakeGroup<ManualVerticalLayoutGroup>(vertical, children);
    column.Recalculate();
    // The stretched child's old width of 500 does not count: the width is 60 + 8 + 8 = 76.
    EXPECT_EQ(column.RectTransform()->SizeDelta(), Vector2(76, 50));
    // 76 less the inner paddings 4 and 6 is 66, and the x below is the group's left padding 8 plus
    // the inner 4.
    EXPECT_EQ(children[0]->SizeDelta(), Vector2(66, 20));
    EXPECT_EQ(children[0]->AnchoredPosition(), Vector2(12, 0));
    EXPECT_EQ(children[1]->SizeDelta(), Vector2(60, 30)) << "a child without an element is never stretched";

    // Horizontal: the old height still counts when the row is measured.
    children.clear();
    GroupCase horizontal{"", {}, 0, Alignment::Start, {{10, 90}, {10, 30}}, {Child::Stretched}, {}, 0, {}};
    auto& row = MakeGroup<ManualHorizontalLayoutGroup>(horizontal, children);
    row.Recalculate();
    EXPECT_EQ(row.RectTransform()->SizeDelta(), Vector2(20, 90));
    EXPECT_EQ(children[0]->SizeDelta(), Vector2(10, 90));
    // The element was stretched to 90 and would keep the row at that height. Shrinking it by hand
    // lets the plain child's 30 decide in the next pass.
    children[0]->SetSizeDelta({10, 10});
    row.Recalculate();
    EXPECT_EQ(row.RectTransform()->SizeDelta(), Vector2(20, 30));
    EXPECT_EQ(children[0]->SizeDelta(), Vector2(10, 30));
}

// The group has no children, so its minimum size sets its width and each case can choose a side of
// the 500 threshold.
TEST_F(ManualLayoutGroupTest, GroupPlacesItselfInItsParent) {
    struct Case {
        Alignment horizontal;
        Alignment vertical;
        float width;
        Vector2 expected;
    };
    const Case cases[] = {
        {Alignment::Start, Alignment::Start, 300, {0.5f, 1}},  // narrower than 500: centred across
        {Alignment::Start, Alignment::Start, 600, {0, 1}},
        {Alignment::End, Alignment::End, 600, {1, 0}},
        {Alignment::Center, Alignment::Center, 600, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        auto& parent = MakeRect("Parent", nullptr);
        auto& root = MakeRect("Group", &parent);
        root.SetAnchoredPosition({12, 34});
        auto& group = Add<ManualVerticalLayoutGroup>(root);
        group.SetGroupGlobalAlignmentHorizontal(c.horizontal);
        group.SetGroupGlobalAlignmentVertical(c.vertical);
        // A minimum height of 0 is not undercut by a height of 0, so only the horizontal axis can
        // be forced to the centre.
        group.SetCenteredWhileLessThan(500, 0);
        group.SetMinSize({c.width, 0});
        group.Recalculate();
        EXPECT_EQ(root.AnchorMin(), c.expected) << c.width;
        EXPECT_EQ(root.AnchorMax(), c.expected) << c.width;
        EXPECT_EQ(root.Pivot(), c.expected) << c.width;
        EXPECT_EQ(root.AnchoredPosition(), Vector2(12, 34)) << "kept unless asked to reset";
        group.SetResetPositionOnRecalculate(true);
        group.Recalculate();
        EXPECT_EQ(root.AnchoredPosition(), Vector2(0, 0));
    }

    auto& root = MakeRect("Bad", nullptr);
    auto& group = Add<ManualVerticalLayoutGroup>(root);
    // 9 matches no enumerator, so VerticalValue throws when the group aligns itself.
    group.SetGroupGlobalAlignmentVertical(static_cast<Alignment>(9));
    EXPECT_THROW(group.Recalculate(), std::out_of_range);
}

// The third of four children is inactive, so three share the space and the step is 1 / (3 + 1) =
// 0.25.
TEST_F(ManualLayoutGroupTest, ExpandingGroupSpreadsChildrenEvenly) {
    for (const auto orientation :
         {ManualExpandingGroup::Orientation::Horizontal, ManualExpandingGroup::Orientation::Vertical}) {
        auto& root = MakeRect("Expanding", nullptr, {400, 400});
        auto& group = Add<ManualExpandingGroup>(root);
        group.SetOrientation(orientation);
        std::vector<engine::ui::RectTransform*> children;
        for (int i = 0; i < 4; ++i) {
            children.push_back(&MakeRect("C" + std::to_string(i), &root, {30, 30}));
            // A non-zero start shows both that placed children are reset and that the inactive one
            // is left untouched.
            children.back()->SetAnchoredPosition({5, 5});
        }
        children[2]->GetGameObject().SetActive(false);
        group.Recalculate();
        // Indexed by child; the 0 belongs to the inactive child and is never compared.
        const float expected[] = {0.25f, 0.5f, 0, 0.75f};
        for (int i : {0, 1, 3}) {
            const Vector2 anchor = orientation == ManualExpandingGroup::Orientation::Horizontal
                                       ? Vector2(expected[i], 0.5f)
                                       : Vector2(0.5f, expected[i]);
            EXPECT_EQ(children[i]->AnchorMin(), anchor) << i;
            EXPECT_EQ(children[i]->AnchorMax(), anchor) << i;
            EXPECT_EQ(children[i]->AnchoredPosition(), Vector2(0, 0)) << i;
            EXPECT_EQ(children[i]->SizeDelta(), Vector2(30, 30)) << i;
        }
        EXPECT_EQ(children[2]->AnchoredPosition(), Vector2(5, 5));
    }
}

// Each cell moves by (20, -10) and shrinks by 10 per side length, starting from 100 at the origin
// because no paddings are set.
TEST_F(ManualLayoutGroupTest, OffsetGroupFansItsCells) {
    auto& root = MakeRect("Pile", nullptr);
    auto& group = Add<ManualOffsetLayoutGroup>(root);
    group.SetCellSize({100, 100});
    group.SetCellPositionOffset({20, -10});
    group.SetCellSizeOffset({-10, -10});
    group.SetLocalAlignmentHorizontal(Alignment::Center);
    std::vector<engine::ui::RectTransform*> cells;
    for (int i = 0; i < 3; ++i) {
        cells.push_back(&MakeRect("Cell" + std::to_string(i), &root, {1, 1}));
    }
    group.Recalculate();
    const Vector2 positions[] = {{0, 0}, {20, -10}, {40, -20}};
    const float sizes[] = {100, 90, 80};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cells[i]->AnchoredPosition(), positions[i]) << i;
        EXPECT_EQ(cells[i]->SizeDelta(), Vector2(sizes[i], sizes[i])) << i;
        // Centre horizontally gives 0.5, and the default vertical Start gives 0, the bottom edge.
        EXPECT_EQ(cells[i]->Pivot(), Vector2(0.5f, 0)) << i;
    }
    // The last cell is 80 wide at x = 40, which makes 120; its height of 80 plus the 20 it has
    // moved down makes 100.
    EXPECT_EQ(root.SizeDelta(), Vector2(120, 100));
}

}  // namespace
}  // namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGroup
