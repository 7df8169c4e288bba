/*
 * Checks when layouts recalculate and what sizes they give, on UI trees built in code or from a
 * JSON template. The timing tests share a fixture whose runtime is stepped by hand, one Frame call
 * at a time, while a probe layout adds to a counter on each recalculation. A second probe
 * component marks the layout from inside Update, which shows on which side of Update the deferred
 * pass falls. The remaining tests call Recalculate or SetWidth directly and compare the resulting
 * rectangles with worked numbers.
 */
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/AbstractManualLayout.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/LayoutTesting_test.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualGroup/ManualVerticalLayoutGroup.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualLayoutElement.h"
#include "game/Hud/UI/UiTesting_test.h"

namespace game::UI::Root::Screens::Shop::ManualLayout {
namespace {

using Testing::Add;
using Testing::MakeRect;

// Counts its recalculations in a counter that outlives it; sizes its scroll view when asked.
class CountingLayout final : public AbstractManualLayout {
public:
    ENGINE_COMPONENT(CountingLayout)

    void Recalculate() override {
        // Counted before the throw, so a failed attempt shows in the counter as well.
        ++*counter;
        if (fail) {
            throw std::runtime_error("layout failed");
        }
        // Lets the scroll view test reach RecalculateScroll through a plain Recalculate call.
        RecalculateScroll();
    }

    // Dereferenced without a check, so it has to be set before the first recalculation.
    int* counter = nullptr;
    bool fail = false;
};

// Marks its layout three times in its first Update, and records what the layout had done by the time
// each Update ran.
class MarkingBehaviour final : public engine::Component {
public:
    ENGINE_COMPONENT(MarkingBehaviour)

    void Update() override {
        // Recorded before marking, so an entry holds only the recalculations that finished ahead
        // of this Update.
        seenInUpdate.push_back(*counter);
        if (!marked) {
            marked = true;
            layout->MarkToRecalculateAtTheEndOfFrame();
            layout->MarkToRecalculateAtTheEndOfFrame();
            layout->MarkToRecalculateAtTheEndOfFrame();
        }
    }

    AbstractManualLayout* layout = nullptr;
    int* counter = nullptr;
    bool marked = false;
    std::vector<int> seenInUpdate;
};

class ManualLayoutCoreTest : public ::testing::Test {
protected:
    void Frame() { _runtime.Frame(1.0f / 60.0f); }

    // All layouts made here add to the same _count, so a test with two of them reads their sum.
    // The counter is attached only after Add has returned; a recalculation during Add would meet a
    // null counter.
    CountingLayout& MakeCounting(const std::string& name = "Layout") {
        CountingLayout& layout = Add<CountingLayout>(MakeRect(name, nullptr));
        layout.counter = &_count;
        return layout;
    }

    engine::Runtime _runtime;
    int _count = 0;
};

// The marks come from inside an Update, so the frame that makes them ends with the count still at
// 0. The second frame serves all three with one recalculation, and clears the pending state. The
// recorded values {0, 1} prove the order: the second Update already saw the new count.
TEST_F(ManualLayoutCoreTest, MarksOfOneFrameGiveOneRecalculationAtTheStartOfTheNext) {
    CountingLayout& layout = MakeCounting();
    auto& marker = layout.GetGameObject().AddComponent<MarkingBehaviour>();
    marker.layout = &layout;
    marker.counter = &_count;

    Frame();  // Start, then the first Update marks three times
    EXPECT_EQ(_count, 0) << "deferred past the frame that asked";
    EXPECT_TRUE(layout.NeedToRecalculate());
    Frame();
    EXPECT_EQ(_count, 1);
    EXPECT_FALSE(layout.NeedToRecalculate());
    // The recalculation came before the next frame's Update.
    EXPECT_EQ(marker.seenInUpdate, (std::vector<int>{0, 1}));

    Frame();
    EXPECT_EQ(_count, 1) << "no recalculation without a mark";
    // Made between frames, this mark is served by the very next Frame call, unlike the marks made
    // during Update above, which had to wait for the following frame.
    layout.MarkToRecalculateAtTheEndOfFrame();
    Frame();
    EXPECT_EQ(_count, 2) << "a mark after the pass schedules a new one";
}

// The first call only marks, and each later call recalculates at once without cancelling the
// pending mark. The count therefore goes 0, 1, then 2 when the frame serves the mark, and 3 on the
// third call. That third call shows that serving the mark does not reset the "once"; the last
// frame adds nothing because no mark is left.
TEST_F(ManualLayoutCoreTest, MarkOnceDefersOnlyTheFirstTime) {
    CountingLayout& layout = MakeCounting();
    layout.MarkOnceThenRecalculate();
    EXPECT_EQ(_count, 0);
    layout.MarkOnceThenRecalculate();
    EXPECT_EQ(_count, 1) << "the second call recalculates at once";
    Frame();
    EXPECT_EQ(_count, 2) << "and the deferred step still runs";
    layout.MarkOnceThenRecalculate();
    EXPECT_EQ(_count, 3);
    Frame();
    EXPECT_EQ(_count, 3);
}

// Two frames are run so that a recalculation would be noticed whether it came in the first frame
// after the destruction or one later.
TEST_F(ManualLayoutCoreTest, ALayoutDestroyedWhilePendingIsNotRecalculated) {
    CountingLayout& layout = MakeCounting();
    layout.MarkToRecalculateAtTheEndOfFrame();
    engine::Object::Destroy(layout.GetGameObject());
    Frame();
    Frame();
    EXPECT_EQ(_count, 0);
}

// The exception of one layout must not stop the pass for the others. The count of 2 is made of the
// failing attempt, counted before it throws, and the successful run of the other layout.
TEST_F(ManualLayoutCoreTest, AFailedDeferredRecalculationIsLoggedAndLeavesTheLayoutPending) {
    engine::LogCapture log;
    CountingLayout& layout = MakeCounting();
    CountingLayout& other = MakeCounting("Other");
    layout.fail = true;
    layout.MarkToRecalculateAtTheEndOfFrame();
    other.MarkToRecalculateAtTheEndOfFrame();
    Frame();
    EXPECT_EQ(_count, 2) << "the other layout of the pass still ran";
    EXPECT_TRUE(log.Contains("layout failed"));
    EXPECT_TRUE(layout.NeedToRecalculate());
    // The layout still counts as pending, so this mark schedules nothing and the following frame
    // leaves the count at 2, even though the failure was never repeated.
    layout.MarkToRecalculateAtTheEndOfFrame();
    Frame();
    EXPECT_EQ(_count, 2) << "marks of a layout left pending do nothing";
}

// The same off and on switch is made twice, first with the default setting and then with the
// option on, so the single recalculation can only come from the option.
TEST_F(ManualLayoutCoreTest, RecalculatesOnEnableOnlyWhenAsked) {
    CountingLayout& layout = MakeCounting();
    layout.GetGameObject().SetActive(false);
    layout.GetGameObject().SetActive(true);
    EXPECT_EQ(_count, 0);
    layout.SetRecalculateOnEnable(true);
    layout.GetGameObject().SetActive(false);
    layout.GetGameObject().SetActive(true);
    EXPECT_EQ(_count, 1);
}

TEST_F(ManualLayoutCoreTest, ScrollViewTakesTheContentSizeUpToItsLimits) {
    struct Case {
        engine::Vector2 content;
        float maxWidth;
        float maxHeight;
        engine::Vector2 expected;
    };
    // A limit of 0 means no limit on that axis. Content of 200x500 with a height limit of 300
    // gives 200x300, while 200x250 is under the limit and is taken as it is. The last row limits
    // the width instead, from 800 to 600.
    const Case cases[] = {
        {{200, 500}, 0, 300, {200, 300}},
        {{200, 500}, 0, 0, {200, 500}},
        {{200, 250}, 0, 300, {200, 250}},
        {{800, 100}, 600, 0, {600, 100}},
    };
    for (const Case& c : cases) {
        CountingLayout& layout = MakeCounting();
        auto& viewport = MakeRect("Viewport", nullptr);
        auto& scroll = MakeRect("Scroll", nullptr);
        auto& content = MakeRect("Content", nullptr, c.content);
        layout.SetScrollView(&viewport, &scroll, &content, c.maxWidth, c.maxHeight);
        layout.Recalculate();
        EXPECT_EQ(viewport.SizeDelta(), c.expected) << c.content.x << "x" << c.content.y;
        EXPECT_EQ(scroll.SizeDelta(), c.expected) << c.content.x << "x" << c.content.y;

        // Missing rectangles are skipped one by one.
        auto& alone = MakeRect("Alone", nullptr);
        // With no viewport given, the scroll rectangle must still get its size.
        layout.SetScrollView(nullptr, &alone, &content, c.maxWidth, c.maxHeight);
        layout.Recalculate();
        EXPECT_EQ(alone.SizeDelta(), c.expected);
    }
}

// Each element starts 80 wide at x 50 and is given a width of 200 with paddings 10 and 20. The
// three known alignments leave 200 - 10 - 20 = 170 and differ in the shift: End moves back by the
// right padding to 30, Start moves on by the left padding to 60, and Center moves by half the
// difference, (10 - 20) / 2, to 45. Height and y stay untouched.
TEST(ManualLayoutElementTest, WidthWithAlignmentTakesTheInnerPaddingsOff) {
    engine::Runtime runtime;
    struct Case {
        AbstractManualLayout::Alignment alignment;
        float left;
        float right;
        float width;
        float x;
    };
    const Case cases[] = {
        {AbstractManualLayout::Alignment::End, 10, 20, 170, 30},
        {AbstractManualLayout::Alignment::Start, 10, 20, 170, 60},
        {AbstractManualLayout::Alignment::Center, 10, 20, 170, 45},
        {AbstractManualLayout::Alignment::End, 0, 0, 200, 50},
        {static_cast<AbstractManualLayout::Alignment>(7), 10, 20, 200, 50},
    };
    for (const Case& c : cases) {
        auto& rect = MakeRect("Element", nullptr, {80, 40});
        rect.SetAnchoredPosition({50, 7});
        auto& element = Add<ManualLayoutElement>(rect);
        element.SetPaddings(c.left, c.right);
        element.SetWidth(200, c.alignment);
        EXPECT_EQ(rect.SizeDelta(), engine::Vector2(c.width, 40)) << ToString(c.alignment);
        EXPECT_EQ(rect.AnchoredPosition(), engine::Vector2(c.x, 7)) << ToString(c.alignment);
    }
}

// A list of two lists: the template names each group's sub-layouts; the outer list measures the inner
// ones after they have been recalculated.
constexpr const char* NESTED = R"({
  "name": "Outer",
  "components": [
    {"type": "RectTransform"},
    {"type": "ManualVerticalLayoutGroup", "fields": {"Spacing": 10, "m_subLayouts": ["First", "Second"]}}
  ],
  "children": [
    {"name": "First", "components": [{"type": "RectTransform"}, {"type": "ManualVerticalLayoutGroup"}],
     "children": [
       {"name": "A", "components": [{"type": "RectTransform", "fields": {"_sizeDelta": {"x": 50, "y": 30}}}]},
       {"name": "B", "components": [{"type": "RectTransform", "fields": {"_sizeDelta": {"x": 70, "y": 20}}}]}]},
    {"name": "Plain", "components": [{"type": "RectTransform", "fields": {"_sizeDelta": {"x": 10, "y": 5}}}]},
    {"name": "Second", "components": [{"type": "RectTransform"}, {"type": "ManualVerticalLayoutGroup",
       "fields": {"Paddings": {"top": 4, "bottom": 6}}}],
     "children": [
       {"name": "C", "components": [{"type": "RectTransform", "fields": {"_sizeDelta": {"x": 40, "y": 40}}}]}]}
  ]})";

// First becomes 70 wide, its widest child, and 30 + 20 high; Second becomes 40 wide and 4 + 40 + 6
// high. Neither size is in the template, so the outer list can reach 125 only if both were
// recalculated before it measured them. Plain has no layout of its own, yet it still takes its
// height and a spacing in the outer list.
TEST(ManualLayoutTemplateTest, NestedGroupsResolveFromTheInsideOut) {
    engine::Runtime runtime;
    engine::DiContainer container;
    auto asset = UI::Testing::TemplateFromJson("TestNestedLayout", NESTED);
    engine::GameObject& root = UI::Testing::InstantiateInto(*asset, container);
    auto* outer = root.GetComponent<ManualGroup::ManualVerticalLayoutGroup>();
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(outer->SubLayouts().size(), 2u);

    outer->Recalculate();
    // An empty path stands for the root itself; other paths are looked up below it.
    auto size = [&root](const char* path) {
        engine::Transform* found = *path == '\0' ? &root.GetTransform() : root.GetTransform().Find(path);
        return dynamic_cast<engine::ui::RectTransform&>(*found).SizeDelta();
    };
    EXPECT_EQ(size("First"), engine::Vector2(70, 50));
    EXPECT_EQ(size("Second"), engine::Vector2(40, 50));
    // 50 + 10 + 5 + 10 + 50
    EXPECT_EQ(size(""), engine::Vector2(70, 125));

    // Init builds the same list from the children (those without a layout left out).
    outer->Init();
    ASSERT_EQ(outer->SubLayouts().size(), 2u);
    EXPECT_EQ(outer->SubLayouts()[0].Get()->Name(), "First");
    EXPECT_EQ(outer->SubLayouts()[1].Get()->Name(), "Second");
}

}  // namespace
}  // namespace game::UI::Root::Screens::Shop::ManualLayout
