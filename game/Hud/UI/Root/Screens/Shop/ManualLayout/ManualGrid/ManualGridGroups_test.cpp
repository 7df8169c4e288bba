/*
 * Checks the three grid layouts by building a root with plain children, calling Recalculate
 * directly and comparing positions and sizes with numbers worked out by hand. The fixed grid runs
 * through a table of cases; the two flexible ones are tested for where they wrap and which side of
 * the group they resize. No frame is stepped, so deferred recalculation plays no part here.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/LayoutTesting_test.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualGrid/ManualFlexGridGroupNotResizableVertical.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualGrid/ManualFlexGridGroupVertical.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualGrid/ManualGridGroup.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualLayoutElement.h"

namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGrid {
namespace {

using engine::Vector2;
using Testing::Add;
using Testing::MakeRect;

class ManualGridTest : public ::testing::Test {
protected:
    // Children default to 1x1, a size no test uses for a cell, so a child the grid left alone can
    // be told from one it sized.
    std::vector<engine::ui::RectTransform*> Children(engine::ui::RectTransform& root, int count,
                                                     const Vector2& size = {1, 1}) {
        std::vector<engine::ui::RectTransform*> children;
        for (int i = 0; i < count; ++i) {
            children.push_back(&MakeRect("C" + std::to_string(i), &root, size));
        }
        return children;
    }

    engine::Runtime _runtime;
};

TEST_F(ManualGridTest, GridFillsFixedColumnsRowByRow) {
    struct Case {
        std::string name;
        int children;
        bool flow;
        Padding paddings;
        int inactive;  // index of an inactive child, or -1
        // Expected positions of the cells that take one, in child order, and the grid's size.
        std::vector<Vector2> positions;
        Vector2 size;
    };
    // All cases use three columns, cells of 100 and spacing 10. In the paddings case (left 5,
    // right 6, top 7, bottom 8) four children make two rows: the width is 300 + 20 + 11 = 331 and
    // the height 200 + 10 + 15 = 225. With two children in flow mode the step is 100 / 3 = 33 in
    // whole numbers, so the first x is 330 / 100 * 33 - 50 = 58.9 and the second 3.3 * 66 - 50 =
    // 167.8.
    const std::vector<Case> cases = {
        {"seven, flow off",
         7,
         false,
         {},
         -1,
         {{0, 0}, {110, 0}, {220, 0}, {0, -110}, {110, -110}, {220, -110}, {0, -220}},
         {320, 320}},
        {"seven, flow on: the last one is centred",
         7,
         true,
         {},
         -1,
         {{0, 0}, {110, 0}, {220, 0}, {0, -110}, {110, -110}, {220, -110}, {110, -220}},
         {320, 320}},
        {"two, flow on: both spread at once", 2, true, {}, -1, {{58.9f, 0}, {167.8f, 0}}, {210, 100}},
        {"one, flow on: placed normally", 1, true, {5, 0, 7, 0}, -1, {{5, -7}}, {105, 107}},
        {"paddings", 4, false, {5, 6, 7, 8}, -1, {{5, -7}, {115, -7}, {225, -7}, {5, -117}}, {331, 225}},
        {"an inactive child takes no cell", 4, false, {}, 1, {{0, 0}, {110, 0}, {220, 0}}, {320, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& root = MakeRect("Grid", nullptr);
        auto& grid = Add<ManualGridGroup>(root);
        grid.SetConstraintsCount(3);
        grid.SetCellSize({100, 100});
        grid.SetSpacing({10, 10});
        grid.SetIsFlow(c.flow);
        grid.SetPaddings(c.paddings);
        auto children = Children(root, c.children);
        if (c.inactive >= 0) {
            children[static_cast<std::size_t>(c.inactive)]->GetGameObject().SetActive(false);
        }
        grid.Recalculate();
        // Runs apart from the child index, because an inactive child has no entry among the
        // expected positions.
        std::size_t placed = 0;
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (static_cast<int>(i) == c.inactive) {
                // The grid is not told to ignore disabled children here, yet the inactive one
                // still keeps its old size and takes no cell.
                EXPECT_EQ(children[i]->SizeDelta(), Vector2(1, 1));
                continue;
            }
            ASSERT_LT(placed, c.positions.size());
            // Compared with a tolerance because the flow positions come from float division.
            EXPECT_NEAR(children[i]->AnchoredPosition().x, c.positions[placed].x, 1e-3f) << i;
            EXPECT_NEAR(children[i]->AnchoredPosition().y, c.positions[placed].y, 1e-3f) << i;
            EXPECT_EQ(children[i]->SizeDelta(), Vector2(100, 100));
            EXPECT_EQ(children[i]->Pivot(), Vector2(0, 1));
            ++placed;
        }
        EXPECT_EQ(root.SizeDelta(), c.size);
    }
}

// The column count is left at its default of 0, which triggers the error. The odd starting size of
// 77x88 would reveal any resize.
TEST_F(ManualGridTest, GridWithoutColumnsLogsAndChangesNothing) {
    engine::LogCapture log;
    auto& root = MakeRect("Grid", nullptr, {77, 88});
    auto& grid = Add<ManualGridGroup>(root);
    grid.SetCellSize({100, 100});
    auto children = Children(root, 2);
    grid.Recalculate();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "ManualGridGroup.Recalculate::Constraints count field has incorrect value"));
    EXPECT_EQ(root.SizeDelta(), Vector2(77, 88));
    EXPECT_EQ(children[0]->SizeDelta(), Vector2(1, 1));
}

// The grid is its own scroll content here. Five cells in two columns without spacing make three
// rows, 200x300, and the height limit cuts the viewport to 150. Had the scroll view been sized
// first, it would have taken the root's starting size of 100x100.
TEST_F(ManualGridTest, GridSizesItsScrollViewAfterItself) {
    auto& root = MakeRect("Grid", nullptr);
    auto& viewport = MakeRect("Viewport", nullptr);
    auto& grid = Add<ManualGridGroup>(root);
    grid.SetConstraintsCount(2);
    grid.SetCellSize({100, 100});
    grid.SetScrollView(&viewport, nullptr, &root, 0, 150);
    Children(root, 5);
    grid.Recalculate();
    EXPECT_EQ(root.SizeDelta(), Vector2(200, 300));
    EXPECT_EQ(viewport.SizeDelta(), Vector2(200, 150));
}

// The first two children end at 110 and 220 with their spacing, and a third would need 330 of the
// 300 available. The second column starts after the wider child, 90 + 15, plus the left padding of
// 2.
TEST_F(ManualGridTest, FlexVerticalStartsANewColumnWhenAChildDoesNotFit) {
    auto& root = MakeRect("Flex", nullptr, {10, 300});
    auto& grid = Add<ManualFlexGridGroupVertical>(root);
    grid.SetSpacing({15, 10});
    grid.SetPaddings({2, 3, 4, 0});
    auto children = Children(root, 3, {80, 100});
    children[1]->SetSizeDelta({90, 100});
    grid.Recalculate();
    EXPECT_EQ(children[0]->AnchoredPosition(), Vector2(2, -4));
    EXPECT_EQ(children[1]->AnchoredPosition(), Vector2(2, -114));
    EXPECT_EQ(children[2]->AnchoredPosition(), Vector2(2 + 90 + 15, -4)) << "new column after the widest";
    EXPECT_EQ(root.SizeDelta(), Vector2(90 + 15 + 80 + 3 + 2, 300)) << "the height stays";

    // An element that is not ignored is refused; an ignored one is skipped.
    Add<ManualLayoutElement>(*children[1]).SetIgnoreInLayout(true);
    // With the middle child ignored, the third moves up into its slot in the first column.
    grid.Recalculate();
    EXPECT_EQ(children[2]->AnchoredPosition(), Vector2(2, -114));
    // A newly added element is not ignored by default, which is enough to make the grid throw.
    Add<ManualLayoutElement>(*children[2]);
    EXPECT_THROW(grid.Recalculate(), std::logic_error);
}

TEST_F(ManualGridTest, NotResizableGridWrapsRowsAndTakesTheirHeight) {
    auto& root = MakeRect("Rows", nullptr, {200, 10});
    auto& grid = Add<ManualFlexGridGroupNotResizableVertical>(root);
    grid.SetCellHeight(30);
    grid.SetSpacing({10, 5});
    grid.SetPaddings({10, 10, 0, 4});
    auto children = Children(root, 3, {80, 1});
    // This grid does not set anchors or pivot, so the test gives the children a top left origin
    // itself.
    for (auto* child : children) {
        child->SetAnchorMin({0, 1});
        child->SetAnchorMax({0, 1});
        child->SetPivot({0, 1});
    }
    grid.Recalculate();
    // Available width 180: two fit in the first row (10 + 80 + 10 + 80), the third wraps.
    EXPECT_EQ(children[0]->AnchoredPosition(), Vector2(10, 0));
    EXPECT_EQ(children[1]->AnchoredPosition(), Vector2(100, 0));
    // The second child ends exactly at 180 and still fits, since only passing the limit wraps. The
    // third goes down by the row height and the spacing, 30 + 5.
    EXPECT_EQ(children[2]->AnchoredPosition(), Vector2(10, -35));
    EXPECT_EQ(children[2]->SizeDelta(), Vector2(80, 30));
    EXPECT_EQ(root.SizeDelta(), Vector2(200, 30 + 35 + 4));
    EXPECT_EQ(children[0]->AnchorMin(), Vector2(0, 1)) << "anchors stay as the template has them";

    // With every child inactive the height falls to 0, and even the bottom padding of 4 is not
    // added.
    for (auto* child : children) {
        child->GetGameObject().SetActive(false);
    }
    grid.Recalculate();
    EXPECT_EQ(root.SizeDelta().y, 0);
}

// The child ends at 10 + 250 = 260, past the limit of 180, so it drops one row in both runs. It
// still does not fit there, and only with resizing allowed does the group widen to 260, the
// child's right edge.
TEST_F(ManualGridTest, NotResizableGridWidensForAChildTooWideAlone) {
    for (const bool allow : {false, true}) {
        auto& root = MakeRect("Rows", nullptr, {200, 10});
        auto& grid = Add<ManualFlexGridGroupNotResizableVertical>(root);
        grid.SetCellHeight(30);
        grid.SetPaddings({10, 10, 0, 0});
        grid.SetAllowWidthResize(allow);
        auto children = Children(root, 1, {250, 1});
        grid.Recalculate();
        EXPECT_EQ(children[0]->AnchoredPosition(), Vector2(10, -30)) << "one row down, the top row empty";
        EXPECT_EQ(root.SizeDelta().x, allow ? 260.0f : 200.0f);
    }
}

}  // namespace
}  // namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGrid
