/*
 * Checks the delivery rules of the hand-fed sources: which value a new observer gets at subscribe,
 * which assignments notify, and what happens when observers change the list during a delivery.
 * ReactiveProperty, ReplayValue, Subject and ReactiveCommand all publish through an ObserverList,
 * so the reentrancy tests here also guard that shared class. Delivery is synchronous, so each test
 * can compare its recorded calls right after publishing.
 */
#include "engine/rx/ReactiveProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReplayValue.h"
#include "engine/rx/Subject.h"

namespace engine {
namespace {

// The early observer gets 1 at subscribe, then 2, 3 and the forced second 3. The late one starts
// from the current 2.
TEST(ReactivePropertyTest, LateSubscriberGetsCurrentValueAndEqualValuesNotifyNobody) {
    ReactiveProperty<int> prop(1);
    std::vector<int> early;
    prop.Subscribe([&](int v) { early.push_back(v); });
    prop.SetValue(2);
    prop.SetValue(2);  // equal: nobody hears it
    std::vector<int> late;
    prop.Subscribe([&](int v) { late.push_back(v); });
    prop.SetValue(3);
    prop.SetValueAndForceNotify(3);

    EXPECT_EQ(early, (std::vector<int>{1, 2, 3, 3}));
    EXPECT_EQ(late, (std::vector<int>{2, 3, 3}));
    EXPECT_EQ(prop.Value(), 3);
}

TEST(ReactivePropertyTest, ReadOnlyViewIsOneObjectShowingTheProperty) {
    ReactiveProperty<std::string> prop("a");
    const IReadOnlyReactiveProperty<std::string>& view = prop.AsReadOnly();
    EXPECT_EQ(&view, &prop.AsReadOnly());
    std::vector<std::string> seen;
    view.Subscribe([&](const std::string& s) { seen.push_back(s); });
    prop.SetValue("b");
    EXPECT_EQ(view.Value(), "b");
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
}

TEST(ReactivePropertyTest, DisposedSubscriptionHearsNothingMore) {
    ReactiveProperty<int> prop;
    int calls = 0;
    auto sub = prop.Subscribe([&] { ++calls; });
    sub->Dispose();
    // The handle forgets its node on the first Dispose, so a repeated call does nothing and cannot
    // count the node as dead twice.
    sub->Dispose();
    prop.SetValue(5);
    EXPECT_EQ(calls, 1);  // the value on subscribe only
    EXPECT_FALSE(prop.HasObservers());
}

// Observers that unsubscribe, throw, subscribe others or drop the property while a value is delivered.
TEST(ReactivePropertyTest, ObserversMayChangeTheListWhileAValueIsDelivered) {
    LogCapture log;
    // Held by unique_ptr so that the third observer can destroy the property in the middle of a
    // delivery.
    auto prop = std::make_unique<ReactiveProperty<int>>(0);
    std::vector<std::string> calls;
    std::shared_ptr<IDisposable> second;
    prop->Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        // Disposing marks the second node dead at once, so the running pass skips it and "second
        // 1" never appears.
        if (v == 1)
            second->Dispose();
        // The list catches this for each observer and logs it, so the third observer still gets 2.
        if (v == 2)
            throw std::runtime_error("boom");
    });
    second = prop->Subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });
    prop->Subscribe([&](int v) {
        calls.push_back("third " + std::to_string(v));
        if (v == 2) {
            // The new observer gets the current 2 at once as its initial value. The running pass
            // fixed its count beforehand, so it does not deliver 2 to it again.
            prop->Subscribe([&](int w) { calls.push_back("fourth " + std::to_string(w)); });
        }
        // The publishing call keeps its own references to the state and the list, so the fourth
        // observer still gets 3 after the property is gone.
        if (v == 3)
            prop.reset();
    });
    // Drops the three calls made with the initial 0 during subscribing.
    calls.clear();

    prop->SetValue(1);
    prop->SetValue(2);
    prop->SetValue(3);

    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third 1", "first 2", "third 2", "fourth 2",
                                               "first 3", "third 3", "fourth 3"}));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "boom"));
}

// The later observers must not be left with the superseded value.
TEST(ReactivePropertyTest, ValueSetByAnObserverSupersedesTheOneBeingDelivered) {
    // Setting 10 inside the delivery of 1 runs a full nested publish, which gives 10 to both
    // observers. The outer pass then sees a newer generation and stops, so the second observer
    // gets 0 and 10 but not 1.
    ReactiveProperty<int> prop(0);
    std::vector<int> seen;
    prop.Subscribe([&](int v) {
        if (v == 1)
            prop.SetValue(10);
    });
    prop.Subscribe([&](int v) { seen.push_back(v); });
    prop.SetValue(1);
    EXPECT_EQ(prop.Value(), 10);
    EXPECT_EQ(seen, (std::vector<int>{0, 10}));
}

TEST(ReplayValueTest, EmptyValuePublishesFromItsFirstAssignment) {
    ReplayValue<int> value;
    std::vector<int> early;
    // Nothing is replayed while the value is empty; the observer is only registered.
    value.Subscribe([&](int v) { early.push_back(v); });
    EXPECT_FALSE(value.HasValue());
    EXPECT_THROW(value.Value(), std::logic_error);
    EXPECT_TRUE(early.empty());

    value.SetValue(4);
    value.SetValue(4);  // every assignment is published
    std::vector<int> late;
    value.Subscribe([&](int v) { late.push_back(v); });
    value.SetValue(5);

    EXPECT_EQ(early, (std::vector<int>{4, 4, 5}));
    EXPECT_EQ(late, (std::vector<int>{4, 5}));
}

TEST(ReplayValueTest, InitialValueReplaysAtOnce) {
    ReplayValue<bool> light(true);
    std::vector<bool> seen;
    light.Subscribe([&](bool v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<bool>{true}));
}

// A Subject stores no value, so the late observer gets neither 1 nor the dropped 2, only its
// completion during Subscribe.
TEST(SubjectTest, CompletionEndsTheStreamForPresentAndLaterObservers) {
    Subject<int> subject;
    std::vector<std::string> events;
    subject.Subscribe([&](int v) { events.push_back(std::to_string(v)); }, [&] { events.push_back("done"); });
    subject.OnNext(1);
    subject.OnCompleted();
    subject.OnNext(2);
    subject.Subscribe([&](int v) { events.push_back("late " + std::to_string(v)); },
                      [&] { events.push_back("late done"); });
    EXPECT_EQ(events, (std::vector<std::string>{"1", "done", "late done"}));
    EXPECT_FALSE(subject.HasObservers());
}

TEST(SubjectTest, ObserverAddedDuringDeliveryGetsTheNextValueOnly) {
    Subject<int> subject;
    std::vector<int> added;
    bool once = false;
    subject.Subscribe([&](int) {
        if (once)
            return;
        // Limits the test to one added observer. It joins during the delivery of 1, beyond the
        // count that pass fixed, so 2 is its first value.
        once = true;
        subject.Subscribe([&](int v) { added.push_back(v); });
    });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(added, (std::vector<int>{2}));
}

TEST(ReactiveCommandTest, ExecuteReachesSubscribersInOrder) {
    ReactiveCommand<> spawn;
    ReactiveCommand<bool> finish;
    std::vector<std::string> calls;
    spawn.Subscribe([&] { calls.push_back("spawn a"); });
    // A payload-free command accepts observers with no argument as well as ones taking Unit.
    spawn.Subscribe([&](Unit) { calls.push_back("spawn b"); });
    finish.Subscribe([&](bool ok) { calls.push_back(ok ? "finish true" : "finish false"); });
    spawn.Execute();
    finish.Execute(true);
    finish.Execute(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"spawn a", "spawn b", "finish true", "finish false"}));
}

}  // namespace
}  // namespace engine
