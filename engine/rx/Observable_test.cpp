/*
 * Pushes values through operator chains and frame streams, then checks what arrives, whether the
 * stream completes and whether the source lets go of its observer. The table-driven cases feed a
 * Subject by hand and share one test body. The later tests cover values delivered during
 * Subscribe, disposal, token cancellation and frame timing. The frame tests set up a runner scope
 * or a Runtime before subscribing, and frames advance only when the test runs a pass.
 */
#include "engine/rx/Observable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/rx/FrameStreamRunner.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"

namespace engine {
namespace {

struct OperatorCase {
    const char* name;
    std::function<Observable<int>(const Subject<int>&)> chain;
    std::vector<int> input;
    std::vector<int> expected;
    // True when the chain must end by itself within the input; the source must then have no
    // observers left.
    bool completes;
};

class OperatorTest : public ::testing::TestWithParam<OperatorCase> {};

TEST_P(OperatorTest, DeliversTheExpectedValues) {
    const OperatorCase& c = GetParam();
    Subject<int> source;
    std::vector<int> seen;
    bool completed = false;
    // The returned handle is dropped on purpose: letting go of it does not unsubscribe, only
    // Dispose does.
    c.chain(source).Subscribe([&](int v) { seen.push_back(v); }, [&] { completed = true; });
    for (int v : c.input)
        source.OnNext(v);
    EXPECT_EQ(seen, c.expected);
    EXPECT_EQ(completed, c.completes);
    if (c.completes) {
        EXPECT_FALSE(source.HasObservers()) << "the source keeps a finished subscription";
    }
}

// Take(0) must complete without delivering its 1, while Skip and DistinctUntilChanged stay open
// after their input. DistinctUntilChanged compares neighbours only, so in 1, 1, 2, 2, 1 the last 1
// passes because a 2 came before it.
INSTANTIATE_TEST_SUITE_P(
    Operators, OperatorTest,
    ::testing::Values(
        OperatorCase{"Where",
                     [](auto& s) { return s.Where([](int v) { return v % 2 == 0; }); },
                     {1, 2, 3, 4},
                     {2, 4},
                     false},
        OperatorCase{"Select",
                     [](auto& s) { return s.Select([](int v) { return v * 10; }); },
                     {1, 2},
                     {10, 20},
                     false},
        OperatorCase{
            "SelectToOtherType",
            [](auto& s) {
                // The value type changes mid-chain: 50 becomes the string "50" and then its
                // length, 2.
                return s.Select([](int v) { return std::to_string(v); }).Select([](const std::string& t) {
                    return static_cast<int>(t.size());
                });
            },
            {5, 50, 500},
            {1, 2, 3},
            false},
        OperatorCase{"Skip", [](auto& s) { return s.Skip(2); }, {1, 2, 3, 4}, {3, 4}, false},
        OperatorCase{"Take", [](auto& s) { return s.Take(2); }, {1, 2, 3}, {1, 2}, true},
        OperatorCase{"TakeZero", [](auto& s) { return s.Take(0); }, {1}, {}, true},
        OperatorCase{
            "Distinct", [](auto& s) { return s.DistinctUntilChanged(); }, {1, 1, 2, 2, 1}, {1, 2, 1}, false},
        OperatorCase{"FirstQualifying",
                     [](auto& s) { return s.Where([](int v) { return v > 10; }).Take(1); },
                     {3, 12, 15},
                     {12},
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

// The property delivers 7 while Subscribe is still running, so Take(1) finishes before the
// observer list has returned the handle that would remove it. The source must still end up without
// observers, and 8 must not arrive.
TEST(ObservableTest, TakeOfAPropertyEndsOnTheValueDeliveredAtSubscribe) {
    ReactiveProperty<int> prop(7);
    std::vector<int> seen;
    bool completed = false;
    prop.Take(1).Subscribe([&](int v) { seen.push_back(v); }, [&] { completed = true; });
    prop.SetValue(8);
    EXPECT_EQ(seen, (std::vector<int>{7}));
    EXPECT_TRUE(completed);
    EXPECT_FALSE(prop.HasObservers());
}

TEST(ObservableTest, DisposingAChainUnsubscribesFromTheSource) {
    Subject<int> source;
    int seen = 0;
    // Take(5) has four values left after the first one, so only the Dispose below can detach the
    // chain from the source.
    auto sub = source.Where([](int) { return true; }).Take(5).Subscribe([&] { ++seen; });
    source.OnNext(1);
    sub->Dispose();
    source.OnNext(2);
    EXPECT_EQ(seen, 1);
    EXPECT_FALSE(source.HasObservers());
}

TEST(ObservableTest, ChainOutlivesTheObjectThatMadeIt) {
    std::vector<int> seen;
    // The Subject dies when this lambda returns. The chain stays usable because a Subject's stream
    // holds the observer list by shared_ptr instead of pointing at the Subject.
    Observable<int> chain = [&] {
        Subject<int> local;
        return local.Select([](int v) { return v + 1; });
    }();
    chain.Subscribe([&](int v) { seen.push_back(v); });  // a dead source simply never delivers
    EXPECT_TRUE(seen.empty());
}

TEST(ObservableTest, TakeUntilEndsWhenTheTokenIsCancelled) {
    Subject<int> source;
    CancellationTokenSource cts;
    std::vector<int> seen;
    bool completed = false;
    source.TakeUntil(cts.Token()).Subscribe([&](int v) { seen.push_back(v); }, [&] { completed = true; });
    source.OnNext(1);
    // Cancelling must complete the observer and detach it, so the 2 published next is not seen.
    cts.Cancel();
    source.OnNext(2);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_TRUE(completed);
    EXPECT_FALSE(source.HasObservers());

    bool lateCompleted = false;
    // The token is already cancelled here, so completion must come during Subscribe, without any
    // value from the source.
    source.TakeUntil(cts.Token()).Subscribe([](int) {}, [&] { lateCompleted = true; });
    EXPECT_TRUE(lateCompleted);
}

TEST(ObservableTest, SampleFramesDeliversTheLatestValueEveryNthFrame) {
    FrameStreamRunner runner;
    FrameStreamRunner::Scope scope(runner);
    Subject<int> scroll;
    std::vector<int> seen;
    scroll.SampleFrames(5).Subscribe([&](int v) { seen.push_back(v); });
    // Values are published before the frame's Update. Frame 5 delivers 30, which has replaced 20;
    // the 120 from frame 12 waits until frame 15.
    for (int frame = 1; frame <= 15; ++frame) {
        if (frame == 2)
            scroll.OnNext(20);
        if (frame == 3)
            scroll.OnNext(30);  // latest before the 5th frame
        if (frame == 12)
            scroll.OnNext(120);
        runner.Update();
    }
    EXPECT_EQ(seen, (std::vector<int>{30, 120}));  // frame 10 had nothing new
}

TEST(FrameStreamsTest, EveryPassReachesItsObserversFromTheNextPass) {
    FrameStreamRunner runner;
    FrameStreamRunner::Scope scope(runner);
    std::vector<std::string> calls;
    bool added = false;
    auto update = EveryUpdate().Subscribe([&] {
        calls.push_back("update");
        // Only the first update subscribes again. That inner observer joins during a running pass,
        // so "added" must appear in the second Update and not in the first.
        if (!std::exchange(added, true))
            EveryUpdate().Take(1).Subscribe([&] { calls.push_back("added"); });
    });
    EveryLateUpdate().Subscribe([&] { calls.push_back("late"); });
    EveryFixedUpdate().Subscribe([&] { calls.push_back("fixed"); });
    runner.FixedUpdate();
    runner.Update();
    runner.LateUpdate();
    // With the outer observer gone, the second Update can record nothing but "added".
    update->Dispose();
    runner.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"fixed", "update", "late", "added"}));
}

class Recorder : public Component {
public:
    ENGINE_COMPONENT(Recorder)
    std::vector<std::string>* calls = nullptr;
    // Dereferences calls unchecked, so the test sets it right after AddComponent, before the first
    // frame.
    void Update() override { calls->push_back("component"); }
};

TEST(RuntimeFrameStreamsTest, ObjectStreamRunsAfterUpdateAndEndsWithItsObject) {
    Runtime runtime;
    std::vector<std::string> calls;
    GameObject& object = GameObject::Create("owner");
    object.AddComponent<Recorder>().calls = &calls;
    bool ended = false;
    EveryUpdate(object).Subscribe([&] { calls.push_back("stream"); }, [&] { ended = true; });
    runtime.Frame(0.02f);
    runtime.Frame(0.02f);
    // The destroyed object still takes part in the third frame, which records both "component" and
    // "stream". The fourth frame adds nothing, and by then the stream has completed and left the
    // runner.
    Object::Destroy(object);
    runtime.Frame(0.02f);
    runtime.Frame(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"component", "stream", "component", "stream", "component",
                                               "stream"}));
    EXPECT_TRUE(ended);
    EXPECT_FALSE(FrameStreamRunner::Current().UpdateStream().HasObservers());
}

}  // namespace
}  // namespace engine
