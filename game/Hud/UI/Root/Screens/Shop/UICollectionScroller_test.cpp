/*
 * Checks the scroll arithmetic and the scroller component on a strip whose sizes give exact
 * answers: content of 1000 in a view of 200 leaves 800 to travel, so a shift of d units changes
 * the normalised position by d / 800. The static functions are called directly, while the
 * component is driven through engine frames of 1/60 second. Instant scrolls can be checked right
 * after the call, but eased and deferred ones need frames to pass first. A listener on the
 * value-changed event counts how often it is raised, separately from where the view ends up.
 */
#include "game/Hud/UI/Root/Screens/Shop/UICollectionScroller.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "game/Hud/UI/Root/Screens/Shop/ScrollTesting_test.h"
#include "game/Hud/UI/Root/Screens/Shop/UIMainFastScroller.h"

namespace game::UI::Root::Screens::Shop {
namespace {

using Bound = UICollectionScroller::Bound;
using Axis = UICollectionScroller::Axis;
using engine::Vector2;

class CollectionScrollerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 200 wide view over ten items of 100: 800 to scroll.
        _strip = Testing::ScrollFixture::Make(true, 200, std::vector<float>(10, 100));
        // Every raise is recorded, even one that repeats the position, so the size of _changes
        // counts events and not movements. Tests clear it before counting when their own setup has
        // already moved the view.
        _strip.scrollRect->OnValueChanged().Add([this](Vector2 position) { _changes.push_back(position); });
        _scroller = &_strip.view->GetGameObject().AddComponent<UIMainFastScroller>();
        _scroller->SetScrollRect(_strip.scrollRect);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _runtime.Frame(1.0f / 60.0f);
        }
    }
    float X() const { return _strip.scrollRect->NormalizedPosition().x; }

    // Declared first, so the runtime exists before SetUp builds the strip and, as members are
    // destroyed in reverse order, is destroyed after it.
    engine::Runtime _runtime;
    Testing::ScrollFixture _strip;
    UIMainFastScroller* _scroller = nullptr;
    std::vector<Vector2> _changes;
};

TEST_F(CollectionScrollerTest, OffsetIsFromTheElementPointToTheViewPoint) {
    // Item 1 spans 0..100 of the view's -100..100: its centre is 50 right of the view centre.
    struct Case {
        Bound target;
        Bound view;
        Vector2 expected;
    };
    // Each expectation is view point minus element point. For Center against Left that is -100 -
    // 50 = -150. In the Bottom against Up row the x values still come from the centres, 0 - 50,
    // while y runs from the item's lower edge to the view's upper edge, 100 apart.
    const Case cases[] = {
        {Bound::Center, Bound::Center, {-50, 0}}, {Bound::Left, Bound::Left, {-100, 0}},
        {Bound::Right, Bound::Right, {0, 0}},     {Bound::Up, Bound::Up, {-50, 0}},
        {Bound::Bottom, Bound::Up, {-50, 100}},   {Bound::Center, Bound::Left, {-150, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UICollectionScroller::GetOffset(*_strip.scrollRect, *_strip.items[1], c.target, c.view),
                  c.expected)
            << ToString(c.target) << " against " << ToString(c.view);
    }
    // The enumeration ends at 4, so the cast yields a value with no reference point, which must
    // throw and not fall back to some default bound.
    EXPECT_THROW(UICollectionScroller::GetOffset(*_strip.scrollRect, *_strip.items[1], static_cast<Bound>(8),
                                                 Bound::Center),
                 std::out_of_range);
}

TEST_F(CollectionScrollerTest, SetScrollPositionMovesByTheNormalisedOffsetWithinTheEnds) {
    // At 0.25 the view shows 200..400 of the content, so its centre is at 300. Item 3 spans
    // 300..400 with its centre at 350, which gives the offset 300 - 350 = -50.
    _strip.scrollRect->SetNormalizedPosition({0.25f, 0});
    _changes.clear();
    const Vector2 offset =
        UICollectionScroller::GetOffset(*_strip.scrollRect, *_strip.items[3], Bound::Center, Bound::Center);
    EXPECT_NEAR(offset.x, -50, 1e-3f);
    UICollectionScroller::SetScrollPosition(*_strip.scrollRect, Axis::Horizontal, offset);
    // The sign flips: an element right of its goal has a negative offset, and the position must
    // grow to bring it left. Here 0.25 + 0.0625 = 0.3125.
    EXPECT_NEAR(X(), 0.25f + 50.0f / 800.0f, 1e-5f);
    EXPECT_EQ(_changes.size(), 1u);

    // A push of 100000 is 125 times the scrollable length, so only the clamp can keep the result
    // at an end. The negative push leads to 1 and the positive one to 0.
    for (const float push : {-100000.0f, 100000.0f}) {
        UICollectionScroller::SetScrollPosition(*_strip.scrollRect, Axis::Horizontal, {push, 0});
        EXPECT_FLOAT_EQ(X(), push < 0 ? 1.0f : 0.0f);
    }
    // Already at the end: nothing moves, the event is still raised once.
    _changes.clear();
    UICollectionScroller::SetScrollPosition(*_strip.scrollRect, Axis::Horizontal, {100000.0f, 0});
    EXPECT_EQ(_changes.size(), 1u);
}

TEST_F(CollectionScrollerTest, InstantScrollerScrollsAtOnceWithoutCompletion) {
    _scroller->SetScrollTime(0);
    int completions = 0;
    _scroller->ScrollTo(*_strip.items[5], [&completions](bool) { ++completions; }, {});
    // Item 5's centre (550) to the view's centre (100 from the content start): 450 of 800.
    EXPECT_NEAR(X(), 450.0f / 800.0f, 1e-5f);
    EXPECT_EQ(_changes.size(), 1u);
    // With a scroll time of 0 the callback is dropped altogether: neither the false of the start
    // nor the true of the end arrives.
    EXPECT_EQ(completions, 0);
}

TEST_F(CollectionScrollerTest, EasedScrollTakesHalfASecondOfFrames) {
    Frames(1);  // a steady frame time from here on
    std::vector<bool> callbacks;
    int steps = 0;
    _scroller->ScrollTo(
        *_strip.items[5], [&callbacks](bool end) { callbacks.push_back(end); }, [&steps] { ++steps; });
    EXPECT_EQ(callbacks, std::vector<bool>{false});
    EXPECT_EQ(steps, 1) << "the first step runs in the call";
    const float target = 450.0f / 800.0f;

    // Half a second is 30 frames of 1/60, checked in two halves: midway the view must lie strictly
    // between start and target, which a jump at either end would fail.
    Frames(15);
    EXPECT_GT(X(), 0.0f);
    EXPECT_LT(X(), target);
    Frames(15);
    // One step inside the call plus one for each of the 30 frames makes 31. The view has arrived
    // by now, yet the completion callback is still due.
    EXPECT_EQ(steps, 31);
    EXPECT_NEAR(X(), target, 1e-4f) << "the last step has the factor clamped to 1";
    EXPECT_EQ(callbacks.size(), 1u);
    // One more frame makes the closing step, number 32, which adds 0.001 to the position and
    // reports true. The five frames after it show that the stepping has ended.
    Frames(1);
    EXPECT_EQ(callbacks, (std::vector<bool>{false, true}));
    EXPECT_EQ(steps, 32);
    EXPECT_NEAR(X(), target + 0.001f, 1e-4f) << "nudged past the target";
    Frames(5);
    EXPECT_EQ(steps, 32);
}

TEST_F(CollectionScrollerTest, EasedScrollShorterThanTheEpsilonDoesNotMove) {
    _strip.scrollRect->SetNormalizedPosition({0.5f, 0});
    // Item 5 now sits at 150..250 of the content shown 400..600: 5 short of the centre.
    _strip.items[5]->SetAnchoredPosition({455, 0});
    std::vector<bool> callbacks;
    // A distance of 5 is under SCROLL_EPSILON, which is 10, so the scroll is skipped. The start
    // callback still comes, but no true follows, so a caller can't count on a completion for each
    // start.
    _scroller->ScrollTo(*_strip.items[5], [&callbacks](bool end) { callbacks.push_back(end); }, {});
    Frames(40);
    EXPECT_EQ(callbacks, std::vector<bool>{false});
    EXPECT_FLOAT_EQ(X(), 0.5f);

    // Without the epsilon check the same short distance is scrolled in full, adding a second false
    // and then the true.
    _scroller->SetCheckScrollEpsilonOnSmoothScrolling(false);
    _scroller->ScrollTo(*_strip.items[5], [&callbacks](bool end) { callbacks.push_back(end); }, {});
    Frames(40);
    EXPECT_EQ(callbacks, (std::vector<bool>{false, false, true}));
}

TEST_F(CollectionScrollerTest, ANewScrollStopsTheRunningOneWithoutItsCompletion) {
    std::vector<int> ended;
    _scroller->ScrollTo(*_strip.items[8],
                        [&ended](bool end) {
                            if (end)
                                ended.push_back(8);
                        },
                        {});
    // Ten of 30 frames leave the first scroll well short of its end, so the second call interrupts
    // it in motion.
    Frames(10);
    _scroller->ScrollTo(*_strip.items[1],
                        [&ended](bool end) {
                            if (end)
                                ended.push_back(1);
                        },
                        {});
    Frames(40);
    // Only the true calls are recorded. The missing 8 shows that a cancelled scroll stays silent,
    // and the position shows that it no longer pulls the view: item 1's centre at 150 less 100 is
    // 50 of 800, plus the closing nudge.
    EXPECT_EQ(ended, std::vector<int>{1});
    EXPECT_NEAR(X(), 50.0f / 800.0f + 0.001f, 1e-4f);

    _scroller->ScrollTo(*_strip.items[6],
                        [&ended](bool end) {
                            if (end)
                                ended.push_back(6);
                        },
                        {});
    Frames(5);
    _scroller->TryStopScroll();
    const float stoppedAt = X();
    // Forty frames exceed a whole scroll of 30, so one that was still running would have moved the
    // view away from stoppedAt.
    Frames(40);
    EXPECT_EQ(ended, std::vector<int>{1});
    EXPECT_FLOAT_EQ(X(), stoppedAt);
}

TEST_F(CollectionScrollerTest, InactiveElementsAreScrolledToOnlyWhenAllowed) {
    _scroller->SetScrollTime(0);
    _strip.items[4]->GetGameObject().SetActive(false);
    // With a single argument this picks the component overload, which tests for an active element.
    // The overload taking a rectangle and two callbacks makes no such test.
    _scroller->ScrollTo(*_strip.items[4]);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    _scroller->ScrollTo(*_strip.items[4], true);
    // Item 4's centre at 450 less half the view, 100, is 350 of 800.
    EXPECT_NEAR(X(), 350.0f / 800.0f, 1e-5f);
}

TEST(CollectionScrollerVerticalTest, ElementOutsideTheViewIsScrolledIntoItNextFrame) {
    engine::Runtime runtime;
    auto list = Testing::ScrollFixture::Make(false, 200, std::vector<float>(10, 100));
    auto& scroller = list.view->GetGameObject().AddComponent<UIMainFastScroller>();
    scroller.SetScrollRect(list.scrollRect);
    scroller.SetScrollTime(0);
    EXPECT_FLOAT_EQ(list.scrollRect->NormalizedPosition().y, 1.0f) << "the top is shown";

    // Item 1 spans 100..200 from the top, so its bottom lies exactly on the view's lower edge.
    // Touching the edge counts as inside.
    scroller.ScrollAutoVerticalIfOutside(*list.items[1]);  // inside: nothing
    runtime.Frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(list.scrollRect->NormalizedPosition().y, 1.0f);

    scroller.ScrollAutoVerticalIfOutside(*list.items[4]);
    EXPECT_FLOAT_EQ(list.scrollRect->NormalizedPosition().y, 1.0f) << "waits a frame";
    runtime.Frame(1.0f / 60.0f);
    // Its bottom (500 from the top) to the view's bottom: 300 of 800 scrolled.
    EXPECT_NEAR(list.scrollRect->NormalizedPosition().y, 1.0f - 300.0f / 800.0f, 1e-5f);

    // The view now shows 300..500 from the top, so item 0 lies above it and the upper edges are
    // aligned, which takes the position back to 1.
    scroller.ScrollAutoVerticalIfOutside(*list.items[0]);
    runtime.Frame(1.0f / 60.0f);
    EXPECT_NEAR(list.scrollRect->NormalizedPosition().y, 1.0f, 1e-5f) << "its top to the view's top";
}

}  // namespace
}  // namespace game::UI::Root::Screens::Shop
