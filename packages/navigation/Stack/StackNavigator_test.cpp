/*
 * Checks the stack navigator by comparing a shared journal of lifecycle steps, controller messages
 * and, where a test asks for them, events. A table drives each operation from a known stack;
 * further tests cover failures, pooling, nested container data, close requests, data binders and a
 * navigator that is gone before its screen has closed. Screens are destroyed at the end of a
 * frame, so tests call Frame() wherever the destruction itself matters and look at the destroy
 * request before that.
 */
#include "packages/navigation/Stack/StackNavigator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "packages/navigation/NavigationTesting_test.h"

namespace game::Navigation::Testing {
namespace {

using Stack::StackNavigator;
using Stack::StackScreen;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Listener = Utils::Events::NavigationListener<StackScreen>;
using Event = Utils::Events::NavigationEvent<StackScreen>;

// Not in any template list.
NAVIGATION_TEST_SCREEN(StrayScreen, JournalStackScreen);

// An event carries a null screen once the stack is empty, which the journal shows as "none".
std::string NameOf(const StackScreen* screen) {
    return screen ? std::string(screen->GetTypeName()) : "none";
}

// The text is captured by value, so the decorator does not depend on the caller's string.
Base::ContextDecorator BindText(std::string text) {
    return [text](engine::DiContainer& container) { container.BindInstance(ScreenData{text}); };
}

class StackNavigatorTest : public NavigatorFixture<Stack::StackNavigatorInstaller, StackNavigator> {
protected:
    // The first two screens have controllers that journal the data they receive. PooledScreen is
    // the one template marked for reuse, and StrayScreen is left out on purpose so that requests
    // for it fail.
    StackNavigatorTest() {
        AddTemplate(MakeTemplate<FirstScreen, FirstControllerInstaller>());
        AddTemplate(MakeTemplate<SecondScreen, SecondControllerInstaller>());
        AddTemplate(MakeTemplate<ThirdScreen>());
        AddTemplate(MakeTemplate<PooledScreen>(true));
    }

    // Called by the tests that want event entries; the others see just what screens and
    // controllers write.
    void JournalEvents() {
        Navigator().EventsProvider().AddOnActiveScreenChangeListener(
            Listener([](const Event& event) { Journal().push_back("event " + NameOf(event.screen)); }));
    }

    // Pushes through the navigator and also remembers the screen, so that Released() can report on
    // it later.
    template <class T>
    T& Push(const Base::ContextDecorator& decorator = {}) {
        T& screen = Navigator().Push<T>(decorator);
        _made.emplace_back(&screen);
        return screen;
    }

    // The classes of the screens made so far whose destruction was asked for.
    std::vector<std::string> Released() const {
        std::vector<std::string> names;
        // Names come in the order the screens were made, not the order they were closed. After a
        // reset of First and Second the result is First, Second, although Second is released
        // first.
        for (const engine::Ref<StackScreen>& screen : _made) {
            // A screen already destroyed reads as null and is skipped, so this has to be asked
            // before the next Frame().
            if (screen && screen->IsDestroyRequested()) {
                names.push_back(NameOf(screen.Get()));
            }
        }
        return names;
    }

    // Lifecycle entries only (the controllers also write to the journal).
    static std::vector<std::string> Steps() {
        std::vector<std::string> steps;
        for (const std::string& entry : Journal()) {
            // Controller messages are recognised by the word "controller" in the entry; event
            // entries do not contain it and are kept.
            if (entry.find("controller") == std::string::npos) {
                steps.push_back(entry);
            }
        }
        return steps;
    }

    // Refs rather than pointers, because entries may outlive the screens they name.
    std::vector<engine::Ref<StackScreen>> _made;
};

// The last two operations bring in ThirdScreen, so the new screen can be told from those pushed
// before.
enum class Op { PushFirst, PushSecond, Pop, ReplaceThird, ResetThird };

// One row of the table: the stack to build, the operation under test and what must hold after it.
struct LifecycleCase {
    const char* name;
    // Run before the journal is cleared, so their steps do not appear in `steps`.
    std::vector<Op> before;
    Op operation;
    std::vector<std::string> steps;
    // In the order the screens were made, as Released() reports them.
    std::vector<std::string> released;
    const char* top;
    std::size_t size;
};

TEST_F(StackNavigatorTest, EveryOperationRunsTheLifecycleStepsInItsOrder) {
    const std::vector<LifecycleCase> cases = {
        {"push onto an empty stack",
         {},
         Op::PushFirst,
         {"event FirstScreen", "FirstScreen.OnAppear", "FirstScreen.OnBecameActive"},
         {},
         "FirstScreen",
         1},
        {"push onto a screen",
         {Op::PushFirst},
         Op::PushSecond,
         {"event SecondScreen", "SecondScreen.OnAppear", "FirstScreen.OnBecameInactive",
          "SecondScreen.OnBecameActive"},
         {},
         "SecondScreen",
         2},
        {"pop back to the screen below",
         {Op::PushFirst, Op::PushSecond},
         Op::Pop,
         {"event FirstScreen", "SecondScreen.OnDisappear", "SecondScreen.OnBecameInactive",
          "FirstScreen.OnBecameActive"},
         {"SecondScreen"},
         "FirstScreen",
         1},
        {"pop the last screen",
         {Op::PushFirst},
         Op::Pop,
         {"event none", "FirstScreen.OnDisappear", "FirstScreen.OnBecameInactive"},
         {"FirstScreen"},
         "none",
         0},
        {"replace the top",
         {Op::PushFirst, Op::PushSecond},
         Op::ReplaceThird,
         {"SecondScreen.OnDisappear", "SecondScreen.OnBecameInactive", "event ThirdScreen",
          "ThirdScreen.OnAppear", "ThirdScreen.OnBecameActive"},
         {"SecondScreen"},
         "ThirdScreen",
         2},
        {"reset a stack of two",
         {Op::PushFirst, Op::PushSecond},
         Op::ResetThird,
         {"SecondScreen.OnBecameInactive", "FirstScreen.OnBecameInactive", "event ThirdScreen",
          "ThirdScreen.OnAppear", "ThirdScreen.OnBecameActive"},
         {"FirstScreen", "SecondScreen"},
         "ThirdScreen",
         1},
        {"reset an empty stack is a push",
         {},
         Op::ResetThird,
         {"event ThirdScreen", "ThirdScreen.OnAppear", "ThirdScreen.OnBecameActive"},
         {},
         "ThirdScreen",
         1},
    };
    // Registered once for the whole table; a registration per case would journal each event
    // several times.
    JournalEvents();
    for (const LifecycleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous case left. The size check matters because popping an empty
        // stack throws.
        while (Navigator().StackSize() > 0) {
            Navigator().Pop();
        }
        // Lets the requested destructions happen before the next case starts with an empty record.
        Frame();
        _made.clear();
        auto run = [this](Op op) {
            switch (op) {
                case Op::PushFirst:
                    Push<FirstScreen>();
                    break;
                case Op::PushSecond:
                    Push<SecondScreen>();
                    break;
                case Op::Pop:
                    Navigator().Pop();
                    break;
                case Op::ReplaceThird:
                    // ReplaceWith and ResetTo bypass the fixture's Push, so their screens are
                    // recorded by hand.
                    _made.emplace_back(&Navigator().ReplaceWith<ThirdScreen>());
                    break;
                case Op::ResetThird:
                    _made.emplace_back(&Navigator().ResetTo<ThirdScreen>());
                    break;
            }
        };
        for (Op op : c.before) {
            run(op);
        }
        // Drops the entries of the preparation and the clean-up, leaving just the operation under
        // test.
        Journal().clear();
        run(c.operation);
        EXPECT_THAT(Steps(), ElementsAreArray(c.steps));
        EXPECT_THAT(Released(), ElementsAreArray(c.released));
        EXPECT_EQ(NameOf(Navigator().Current()), c.top);
        // For example, replacing the top of two screens gives 2 - 1 + 1 = 2, while resetting the
        // same stack gives 1.
        EXPECT_EQ(Navigator().StackSize(), c.size);
    }
}

TEST_F(StackNavigatorTest, ListenersSeeTheNewCurrentScreen) {
    std::vector<std::string> seen;
    // Asks the navigator instead of the event, which shows that the stack has already changed when
    // listeners run.
    Navigator().EventsProvider().AddOnActiveScreenChangeListener(
        Listener([&](const Event&) { seen.push_back(NameOf(Navigator().Current())); }));
    Push<FirstScreen>();
    Push<SecondScreen>();
    Navigator().Pop();
    Navigator().Pop();
    // Two pushes and two pops raise four events; the last pop leaves no current screen.
    EXPECT_THAT(seen, ElementsAre("FirstScreen", "SecondScreen", "FirstScreen", "none"));
}

TEST_F(StackNavigatorTest, PushedScreensAreDrawnAboveTheOnesUnderThem) {
    FirstScreen& first = Push<FirstScreen>();
    SecondScreen& second = Push<SecondScreen>();
    // The sibling index is the stack size before the push, so 0 and then 1.
    EXPECT_EQ(first.GetTransform().SiblingIndex(), 0u);
    EXPECT_EQ(second.GetTransform().SiblingIndex(), 1u);
    EXPECT_EQ(first.Navigator(), &Navigator());
    EXPECT_EQ(&first.GetTransform().Parent()->GetGameObject(), _root);

    ThirdScreen& third = Navigator().ReplaceWith<ThirdScreen>();
    // The replaced screen has left the stack before the index is taken, so the new one gets 1 and
    // not 2.
    EXPECT_EQ(third.GetTransform().SiblingIndex(), 1u);
}

TEST_F(StackNavigatorTest, FailuresChangeWhatTheirOperationSays) {
    // Both operations start by popping, so an empty stack throws before a screen is made or an
    // event raised.
    EXPECT_THROW(Navigator().Pop(), std::logic_error);
    EXPECT_THROW(Navigator().ReplaceWith<ThirdScreen>(), std::logic_error);
    EXPECT_EQ(Navigator().StackSize(), 0u);

    // One screen lies on the stack so that an unchanged stack can be told from an emptied one.
    Push<FirstScreen>();
    Journal().clear();
    struct Failure {
        const char* name;
        std::function<void()> operation;
        std::string message;
    };
    const std::vector<Failure> failures = {
        {"no template carries the class", [this] { Navigator().Push<StrayScreen>(); },
         "Cannot found screen of type: game::Navigation::Testing::(anonymous namespace)::StrayScreen"},
        {"a decorator for a poolable screen to be made",
         [this] { Navigator().Push<PooledScreen>(BindText("x")); },
         "Context decorator cannot be applied to poolable screen instance: "
         "game::Navigation::Testing::PooledScreen"},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.name);
        // The exact message is compared, so the exception is caught by hand instead of with
        // EXPECT_THROW.
        try {
            failure.operation();
            // ADD_FAILURE records the failure without throwing, so the checks after the block
            // still run.
            ADD_FAILURE() << "no exception";
        } catch (const std::exception& error) {
            EXPECT_EQ(error.what(), failure.message);
        }
        // Push makes the screen before touching the stack, so a failure leaves the old top in
        // place, with no step started.
        EXPECT_EQ(NameOf(Navigator().Current()), "FirstScreen");
        EXPECT_EQ(Navigator().StackSize(), 1u);
        EXPECT_THAT(Journal(), IsEmpty());
    }

    // With a free pooled instance the message has no colon.
    Push<PooledScreen>();
    // Popping returns the instance to the pool, which leads the next push into the other failure
    // path.
    Navigator().Pop();
    try {
        Navigator().Push<PooledScreen>(BindText("x"));
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(),
                     "Context decorator cannot be applied to poolable screen instance "
                     "game::Navigation::Testing::PooledScreen");
    }
    // The failed push left FirstScreen alone on the stack.
    EXPECT_EQ(Navigator().StackSize(), 1u);

    // ReplaceWith has taken the top off before making the new screen fails.
    EXPECT_THROW(Navigator().ReplaceWith<StrayScreen>(), std::runtime_error);
    // FirstScreen was the only entry: 1 - 1 = 0, and the new screen never got as far as being
    // pushed.
    EXPECT_EQ(Navigator().StackSize(), 0u);
}

TEST_F(StackNavigatorTest, PoolableScreensAreReusedAndOthersDestroyedWithTheirContainer) {
    PooledScreen& pooled = Push<PooledScreen>();
    Navigator().Pop();
    // A screen whose destruction had been requested would be gone after this frame; the pooled one
    // has to survive it.
    Frame();
    ASSERT_TRUE(engine::Ref<PooledScreen>(&pooled));
    EXPECT_FALSE(pooled.GetGameObject().ActiveSelf());
    // A free pooled screen stays under the navigator's root, just deactivated.
    EXPECT_EQ(&pooled.GetTransform().Parent()->GetGameObject(), _root);

    // Reused as it was, in a fresh context; a second request while it is in use makes another.
    pooled.shown.push_back(7);
    PooledScreen& again = Push<PooledScreen>();
    EXPECT_EQ(&again, &pooled);
    EXPECT_TRUE(again.GetGameObject().ActiveSelf());
    // The marker 7 is still there, so the object was reused without being reset.
    EXPECT_THAT(again.shown, ElementsAre(7));
    PooledScreen& second = Push<PooledScreen>();
    EXPECT_NE(&second, &pooled);
    // Frees the second instance first and the original after it; the next push is still expected
    // to receive the original.
    Navigator().Pop();
    Navigator().Pop();
    EXPECT_EQ(&Push<PooledScreen>(), &pooled);

    Journal().clear();
    FirstScreen& first = Push<FirstScreen>(BindText("hello"));
    engine::Ref<FirstScreen> ref(&first);
    // Held weakly, so the test does not itself keep the container alive.
    std::weak_ptr<engine::DiContainer> context = first.context;
    EXPECT_THAT(Journal(), ::testing::Contains("FirstScreen controller: hello"));
    Navigator().Pop();
    EXPECT_TRUE(ref);  // destroyed at the end of the frame
    // Destroying the screen drops its hold on the container, and the container's end disposes the
    // controller. Until then the Ref above still reads the screen.
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(context.expired());
    EXPECT_EQ(Journal().back(), "FirstScreen controller disposed");
}

TEST_F(StackNavigatorTest, DecoratorDataReachesTheScreenAndTheScreensAboveIt) {
    Push<FirstScreen>(BindText("for the first screen"));
    // Pushed without a decorator: its controller finds the text through its parent container,
    // which belongs to the first screen.
    Push<SecondScreen>();
    EXPECT_THAT(Journal(), ::testing::IsSupersetOf({"FirstScreen controller: for the first screen",
                                                    "SecondScreen controller: for the first screen"}));

    // Replacing the top makes the new screen below the container of the screen under it, and a reset
    // starts again from the navigator's container.
    Journal().clear();
    // The new container hangs below the first screen's, yet the text bound in its own container is
    // the one its controller receives.
    Navigator().ReplaceWith<SecondScreen>(BindText("replaced"));
    EXPECT_THAT(Journal(), ::testing::Contains("SecondScreen controller: replaced"));
    Journal().clear();
    // No screen container lies above this one, so the text bound for the earlier first screen is
    // out of reach.
    Navigator().ResetTo<FirstScreen>();
    EXPECT_THAT(Journal(), ::testing::Contains("FirstScreen controller: no data"));
}

TEST_F(StackNavigatorTest, CloseRequestsCloseTheirScreenWhenItIsActive) {
    JournalEvents();
    FirstScreen& first = Push<FirstScreen>();
    // The screen is active when the request is made, so it is closed within the call and the task
    // is returned completed.
    engine::Task<void> now = Navigator().CreateCloseRequest(&first);
    EXPECT_TRUE(now.IsCompleted());
    EXPECT_EQ(Navigator().StackSize(), 0u);
    EXPECT_THROW((void)Navigator().CreateCloseRequest(nullptr), std::invalid_argument);

    // Made while inactive: merged, and done when the screen becomes active again.
    FirstScreen& lower = Push<FirstScreen>();
    // The stack is now First, Second, Third, which puts the screen to be closed two levels below
    // the top.
    Push<SecondScreen>();
    Push<ThirdScreen>();
    engine::Task<void> first1 = Navigator().CreateCloseRequest(&lower);
    engine::Task<void> first2 = Navigator().CreateCloseRequest(&lower);
    EXPECT_FALSE(first1.IsCompleted());
    // Both tasks wait on one pending entry for the same screen.
    EXPECT_EQ(Navigator().PendingCloseRequestCount(), 1u);
    Navigator().Pop();  // SecondScreen becomes active: not the requested one
    EXPECT_FALSE(first1.IsCompleted());
    EXPECT_EQ(Navigator().StackSize(), 2u);

    Journal().clear();
    // Removes SecondScreen and announces FirstScreen, whose pending request pops it during that
    // event; one call takes the stack from 2 to 0.
    Navigator().Pop();
    EXPECT_TRUE(first1.IsCompleted());
    EXPECT_TRUE(first2.IsCompleted());
    EXPECT_EQ(Navigator().StackSize(), 0u);
    EXPECT_EQ(Navigator().PendingCloseRequestCount(), 0u);
    // The request's pop runs inside the outer pop's event; the outer pop activates nothing afterwards.
    EXPECT_THAT(Steps(), ElementsAre("event FirstScreen", "event none", "FirstScreen.OnDisappear",
                                     "FirstScreen.OnBecameInactive", "SecondScreen.OnDisappear",
                                     "SecondScreen.OnBecameInactive"));
}

TEST_F(StackNavigatorTest, CloseRequestsNeverCloseAnotherScreen) {
    PooledScreen& pooled = Push<PooledScreen>();
    Push<FirstScreen>();
    // The pooled screen lies under FirstScreen, so the request has to wait.
    engine::Task<void> request = Navigator().CreateCloseRequest(&pooled);
    // The reset releases the requested screen: the request is done without closing anything.
    Navigator().ResetTo<SecondScreen>();
    EXPECT_TRUE(request.IsCompleted());
    EXPECT_EQ(Navigator().PendingCloseRequestCount(), 0u);
    // The same pooled object in its next use is not closed by the old request.
    EXPECT_EQ(&Push<PooledScreen>(), &pooled);
    // Covering and uncovering the pooled screen makes it the active screen once more, the moment
    // at which a leftover request would close it.
    Push<ThirdScreen>();
    Navigator().Pop();
    EXPECT_EQ(Navigator().Current(), &pooled);
    // SecondScreen from the reset and the pooled screen above it.
    EXPECT_EQ(Navigator().StackSize(), 2u);
}

// Changes a value in its Update, before the late poll of the same frame.
class ValueChanger final : public engine::Component {
    ENGINE_COMPONENT(ValueChanger)
public:
    // Must be set before a frame runs, since Update dereferences it unchecked.
    int* value = nullptr;
    void Update() override { ++*value; }
};

TEST_F(StackNavigatorTest, DataBindersArePolledLateInTheFrameOnlyWhileTheScreenIsActive) {
    int value = 1;
    FirstScreen& first = Push<FirstScreen>();
    // Reads the test's local variable by reference, so later assignments are seen at the next
    // poll.
    first.BindCounter([&value] { return value; });
    EXPECT_THAT(first.shown, ElementsAre(1));  // shown once when bound
    auto& changer = engine::GameObject::Create("Changer").AddComponent<ValueChanger>();
    changer.value = &value;
    // Update raises the value from 1 to 2, and the late poll then picks up 2.
    Frame();
    EXPECT_EQ(value, 2);
    EXPECT_THAT(first.shown, ElementsAre(1, 2));  // changed in Update, shown in the same frame
    // Stops the increments, so the values assigned below stay as they are.
    changer.SetEnabled(false);

    Push<SecondScreen>();
    // Changed while FirstScreen is covered: the next frame must not show 5, and the first frame
    // after the pop must.
    value = 5;
    Frame();
    EXPECT_THAT(first.shown, ElementsAre(1, 2));
    Navigator().Pop();
    Frame();
    EXPECT_THAT(first.shown, ElementsAre(1, 2, 5));
    value = 6;
    value = 5;  // changed and back between two polls: nothing new to show
    // The binder compares with the last value shown, 5, and finds it unchanged.
    Frame();
    EXPECT_THAT(first.shown, ElementsAre(1, 2, 5));
}

}  // namespace
}  // namespace game::Navigation::Testing

namespace game::Navigation::Testing {
namespace {

TEST_F(StackNavigatorTest, AScreenThatFinishesClosingAfterItsNavigatorIsGoneLeavesItAlone) {
    // A separate container is used because the test has to destroy it together with its navigator.
    auto project = std::make_shared<engine::DiContainer>();
    project->Install(*_installer);
    // Declared outside the block, as is the Ref, so both can be checked after the navigator is
    // gone.
    std::weak_ptr<StackNavigator> gone;
    engine::Ref<SecondScreen> closing;
    {
        // The strong pointer ends with this block; otherwise it would keep the navigator alive
        // past its container.
        std::shared_ptr<StackNavigator> navigator = project->Resolve<StackNavigator>("Test");
        gone = navigator;
        // Gives Pop a screen to return to, so an activation that wrongly went ahead would have a
        // target and show up in the journal.
        navigator->Push<FirstScreen>();
        SecondScreen& second = navigator->Push<SecondScreen>();
        // Set before Pop, so the disappear step stays unfinished until RunHeld.
        second.holdSteps = true;  // a closing animation
        closing = &second;
        navigator->Pop();
    }
    project->Dispose();
    project.reset();
    ASSERT_TRUE(gone.expired()) << "the navigator went with its container";
    // The closing screen outlives the container, so its held step can still be finished.
    ASSERT_TRUE(closing);
    Journal().clear();
    // The callback finds its weak pointer expired and starts neither OnBecameInactive nor the
    // release.
    closing->RunHeld();  // the disappear step ends
    EXPECT_TRUE(Journal().empty()) << "no further step through the gone navigator";
    // A further step on this screen would have been held as well, so an empty list confirms that
    // none was started.
    EXPECT_TRUE(closing->held.empty());
}

}  // namespace
}  // namespace game::Navigation::Testing
