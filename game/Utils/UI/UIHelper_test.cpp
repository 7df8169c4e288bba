/*
 * Exercises the UI helpers on live engine objects with a 1000 x 1000 screen: corner points, offset
 * setters, casts, the horizontal clamp, pooled lists, guarded callbacks, child listing, the
 * pointer query and the tablet scaler. The fixture holds the runtime and a canvas whose transform
 * Root returns, and Box places rectangles under that or under one another. World coordinates in
 * the expectations follow from the canvas centre at (500, 500).
 */
#include "game/Utils/UI/UIHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/Utils/UI/PointerState.h"
#include "game/Utils/UI/RectTransformExtensions.h"
#include "game/Utils/UI/SceneObjectUtils.h"
#include "game/Utils/UI/TabletCanvasScalerAdjuster.h"
#include "game/Utils/UI/TransformExtensions.h"

namespace game::Utils::UI {
namespace {

// A minimal list item for the pool test.
class Cell final : public engine::Component {
public:
    ENGINE_COMPONENT(Cell)
    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<Cell>(); }
    // Marks a cell that no callback has reached, since list positions start at 0.
    int Index = -1;
};

class UiUtilsTest : public ::testing::Test {
protected:
    UiUtilsTest() {
        engine::Screen::SetSize(1000, 1000);
        canvasObject.AddComponent<engine::ui::Canvas>();
    }
    // The screen size is static state, so the destructor leaves 1080 x 1920 for whichever test
    // runs next.
    ~UiUtilsTest() override { engine::Screen::SetSize(1080, 1920); }

    // Makes a UI rectangle under `parent`. The object's transform is replaced first, because the
    // size and anchored position belong to the UI kind. Anchors and pivot keep their defaults,
    // which centre the box on the parent's centre plus `position`, until the caller changes them.
    engine::ui::RectTransform& Box(const char* name, engine::Transform& parent, engine::Vector2 position,
                                   engine::Vector2 size) {
        engine::GameObject& go = engine::GameObject::Create(name, &parent);
        auto& rect = go.ReplaceTransform<engine::ui::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }
    engine::Transform& Root() { return canvasObject.GetTransform(); }

    // Declared before canvasObject, so it is constructed first and already exists when the canvas
    // is created.
    engine::Runtime runtime;
    engine::GameObject& canvasObject = engine::GameObject::Create("Canvas");
};

TEST_F(UiUtilsTest, CornerPointsOfARectangle) {
    engine::ui::RectTransform& box = Box("Box", Root(), {100, 50}, {200, 100});
    const auto corners = UIHelper::GetRectTransformCorners(box);
    // Centre of the screen (500, 500) plus the anchored position, 200 x 100.
    EXPECT_EQ(corners[0], engine::Vector3(500, 500, 0));
    // The box covers x 500 to 700 and y 500 to 600, so its centre is (600, 550) and both side
    // points share the y of 550.
    EXPECT_EQ(UIHelper::GetRectTransformCenter(box), engine::Vector2(600, 550));
    EXPECT_EQ(UIHelper::GetRectTransformLeft(box), engine::Vector2(500, 550));
    EXPECT_EQ(UIHelper::GetRectTransformRight(box), engine::Vector2(700, 550));
    EXPECT_EQ(UIHelper::GetColorWithAlpha({1, 0.5f, 0.25f, 1}, 0.1f), engine::Color(1, 0.5f, 0.25f, 0.1f));
}

TEST_F(UiUtilsTest, OffsetSettersActOnlyOnARectangleStretchedBothWays) {
    engine::ui::RectTransform& stretched = Box("Stretched", Root(), {0, 0}, {0, 0});
    stretched.SetAnchorMin({0, 0});
    stretched.SetAnchorMax({1, 1});
    // Both offsets start from 0, so any later value can come only from a setter.
    stretched.SetOffsetMin({0, 0});
    stretched.SetOffsetMax({0, 0});
    RectTransformExtensions::SetLeftOffset(stretched, 10);
    RectTransformExtensions::SetRightOffset(stretched, 20);
    RectTransformExtensions::SetTopOffset(stretched, 30);
    RectTransformExtensions::SetBottomOffset(stretched, 40);
    // Left 10 and bottom 40 go in as given, while right 20 and top 30 are negated. Each pair
    // shares one offset, so this also shows that the second setter keeps the coordinate written by
    // the first.
    EXPECT_EQ(stretched.OffsetMin(), engine::Vector2(10, 40));
    EXPECT_EQ(stretched.OffsetMax(), engine::Vector2(-20, -30));

    engine::ui::RectTransform& wide = Box("Wide", Root(), {0, 0}, {0, 100});
    wide.SetAnchorMin({0, 0.5f});
    wide.SetAnchorMax({1, 0.5f});
    // The anchors span the width alone, with both y values at 0.5. The test named vertical is the
    // one that looks at x, so it holds and the other fails.
    EXPECT_TRUE(RectTransformExtensions::IsVerticalStretched(wide));
    EXPECT_FALSE(RectTransformExtensions::IsHorizontallyStretched(wide));
    // Taken before the setters run, which must leave both offsets as they were because one stretch
    // test fails.
    const engine::Vector2 min = wide.OffsetMin(), max = wide.OffsetMax();
    RectTransformExtensions::SetLeftOffset(wide, 10);
    RectTransformExtensions::SetRightOffset(wide, 10);
    RectTransformExtensions::SetTopOffset(wide, 10);
    RectTransformExtensions::SetBottomOffset(wide, 10);
    EXPECT_EQ(wide.OffsetMin(), min);
    EXPECT_EQ(wide.OffsetMax(), max);
}

TEST_F(UiUtilsTest, AsRectCastsOrThrows) {
    engine::ui::RectTransform& box = Box("Box", Root(), {0, 0}, {10, 10});
    EXPECT_EQ(&TransformExtensions::AsRect(box), &box);
    // A new object has a plain transform until it is replaced, so the reference cast throws.
    engine::GameObject& plain = engine::GameObject::Create("Plain");
    EXPECT_THROW(TransformExtensions::AsRect(plain.GetTransform()), std::bad_cast);
}

TEST_F(UiUtilsTest, HorizontalClampFollowsTheViewportInsideTheParent) {
    // Parent from x 200 to 800 (600 wide); the element is 100 wide, anchored at the parent's left.
    engine::ui::RectTransform& parent = Box("Parent", Root(), {0, 0}, {600, 100});
    struct Case {
        float viewportLeft;
        float elementLeft;  // world x of the element's left edge afterwards
    };
    const Case cases[] = {
        {900, 700},  // beyond the parent's right edge: at the parent's far end
        {100, 200},  // before its left edge: at its start
        {450, 450},  // inside: follows the viewport
        {750, 300},  // inside, but the element would leave the parent: unchanged
    };
    for (const Case& c : cases) {
        engine::ui::RectTransform& element = Box("Element", parent, {0, 0}, {100, 50});
        // Anchoring to the parent's left edge, with the pivot on the element's own left edge,
        // makes the anchored x the distance between the two edges.
        element.SetAnchorMin({0, 0.5f});
        element.SetAnchorMax({0, 0.5f});
        element.SetPivot({0, 0.5f});
        // Starts the element at world x 200 + 100 = 300, the value that the unchanged case
        // expects.
        element.SetAnchoredPosition({100, 0});
        element.SetRotation(engine::Quaternion::Euler(0, 0, 0));
        engine::ui::RectTransform& viewport = Box("Viewport", Root(), {0, 0}, {10, 10});
        viewport.SetPivot({0, 0.5f});
        // The viewport is anchored to the canvas centre at x 500, so a left edge at 900 needs an
        // anchored x of 400.
        viewport.SetAnchoredPosition({c.viewportLeft - 500, 0});
        UIHelper::ClampHorizontalPositionWithinParentAndViewport(element, parent, viewport);
        // 900 gives 200 + (600 - 100) = 700, and 100 gives the parent's own 200. 450 lies below
        // the limit of 800 - 100 = 700 and is taken as it is, while 750 lies above it.
        EXPECT_FLOAT_EQ(element.GetWorldCorners()[0].x, c.elementLeft) << c.viewportLeft;
    }
}

TEST_F(UiUtilsTest, UpdateListShowsTheRequestedItemsAndGrowsThePool) {
    engine::GameObject& cellTemplate = engine::GameObject::CreateDormant("Cell");
    cellTemplate.AddComponent<Cell>();
    engine::GameObject& list = engine::GameObject::Create("List");

    // Five items meet a request for three, so nothing is copied and the two left over are switched
    // off.
    std::vector<Cell*> pool;
    for (int i = 0; i < 5; ++i) {
        pool.push_back(&engine::GameObject::Create("Pooled", &list.GetTransform()).AddComponent<Cell>());
    }
    const std::vector<Cell*> shown = UIHelper::UpdateList<Cell>(3, cellTemplate, pool, &list.GetTransform(),
                                                                [](int i, Cell& c) { c.Index = i; });
    EXPECT_EQ(shown, (std::vector<Cell*>{pool[0], pool[1], pool[2]}));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pool[i]->GetGameObject().ActiveSelf(), i < 3);
        // The callback ran for positions 0 to 2 alone, so the last two cells keep -1.
        EXPECT_EQ(pool[i]->Index, i < 3 ? i : -1);
    }

    // One item meets a request for three, so two copies are made under the list and appended to
    // the pool, which then equals the result. Passing a component as the template goes through the
    // other overload.
    std::vector<Cell*> small{pool[0]};
    const std::vector<Cell*> grown =
        UIHelper::UpdateList<Cell>(3, *cellTemplate.GetComponent<Cell>(), small, &list.GetTransform());
    ASSERT_EQ(small.size(), 3u);
    EXPECT_EQ(grown, small);
    EXPECT_EQ(small[1]->GetTransform().Parent(), &list.GetTransform());
    EXPECT_TRUE(small[2]->GetGameObject().ActiveSelf());

    // The template is checked before the pool or the root is used, so the null root passed here is
    // not reached.
    engine::GameObject& empty = engine::GameObject::CreateDormant("Empty");
    try {
        UIHelper::UpdateList<Cell>(1, empty, pool, nullptr);
        FAIL() << "expected a missing-component error";
    } catch (const MissingComponentError& e) {
        // The type's name is part of the message, taken from the engine when it has one for T.
        EXPECT_NE(std::string(e.what()).find("does not contain the required component Cell"),
                  std::string::npos);
    }
}

TEST_F(UiUtilsTest, SafeInvokeCallsAndSwallowsErrors) {
    engine::LogCapture log;
    // An empty function is skipped and nothing is logged or thrown.
    SceneObjectUtils::SafeInvoke<int>({}, 1);
    int got = 0;
    // The template argument is spelled out because a lambda is not itself a std::function, so T
    // could not be deduced from it.
    SceneObjectUtils::SafeInvoke<int>([&](int v) { got = v; }, 7);
    EXPECT_EQ(got, 7);
    EXPECT_NO_THROW(SceneObjectUtils::SafeInvoke<int>([](int) { throw std::runtime_error("boom"); }, 1));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "boom"));
}

TEST_F(UiUtilsTest, ChildObjectsInChildOrder) {
    engine::GameObject& parent = engine::GameObject::Create("Parent");
    engine::GameObject& a = engine::GameObject::Create("A", &parent.GetTransform());
    engine::GameObject& b = engine::GameObject::Create("B", &parent.GetTransform());
    engine::GameObject::Create("Grandchild", &a.GetTransform());
    // Starting with an element already in the list shows that children are appended after it. The
    // grandchild stays out, as only direct children are visited.
    std::vector<engine::GameObject*> result{&parent};
    SceneObjectUtils::GetChildObjects(parent.GetTransform(), result);
    EXPECT_EQ(result, (std::vector<engine::GameObject*>{&parent, &a, &b}));
}

TEST_F(UiUtilsTest, PointerIsOnTheUiWhenSomethingIsSelected) {
    EXPECT_FALSE(PointerState::IsPointerOnUI());  // no event system
    auto& events = engine::GameObject::Create("EventSystem").AddComponent<engine::ui::EventSystem>();
    // An event system exists now, but the pointer is over no element and nothing is selected.
    EXPECT_FALSE(PointerState::IsPointerOnUI());
    // A selection is enough by itself, wherever the pointer is.
    events.SetSelectedGameObject(&canvasObject);
    EXPECT_TRUE(PointerState::IsPointerOnUI());
}

TEST_F(UiUtilsTest, TheScalerFollowsTheHeightOnTabletsOnly) {
    for (const bool tablet : {false, true}) {
        engine::Screen::SetSize(tablet ? 1536 : 1080, tablet ? 2048 : 1920);
        engine::GameObject& go = engine::GameObject::Create("Canvas");
        // Activation comes after the screen size is set and both components are added, since the
        // adjuster looks for the scaler and asks about the device just once, in Awake.
        go.SetActive(false);
        auto& scaler = go.AddComponent<engine::ui::CanvasScaler>();
        go.AddComponent<TabletCanvasScalerAdjuster>();
        go.SetActive(true);
        // 1080 x 1920 leaves the scaler at its initial 0; 1536 x 2048 counts as a tablet and gives
        // 1.
        EXPECT_EQ(scaler.MatchWidthOrHeight(), tablet ? 1.0f : 0.0f);
    }
}

}  // namespace
}  // namespace game::Utils::UI
