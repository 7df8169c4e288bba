/*
 * Pins when ReactiveProperty calls its listeners, in which order and with which arguments, and how
 * listener equality decides what a removal takes. The cases attach listeners that count calls or
 * append to a shared log, call Set, and compare the record with the expected one. The last case
 * destroys the listening scene object between two Sets.
 */
#include "game/Utils/ReactiveProperty/ReactiveProperty.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace game::Utils::ReactiveProperty {
namespace {

using Calls = std::vector<std::string>;

// Logs calls as "name:new<-old" into a vector that several recorders share, so one comparison
// covers order and arguments. The vector is held by reference and must outlive the recorder. A
// recorder is not an engine object, so listeners keep a bare pointer to it and it must live as
// long as they can be called.
struct Recorder {
    explicit Recorder(std::string name, Calls& calls) : Name(std::move(name)), Out(calls) {}
    void OnChanged(const float& newValue, const float& oldValue) {
        Out.push_back(Name + ":" + std::to_string(newValue) + "<-" + std::to_string(oldValue));
    }
    // Has the same signature as OnChanged, so a listener made from it differs by the member
    // function alone.
    void OnOther(const float&, const float&) { Out.push_back(Name + ":other"); }
    std::string Name;
    Calls& Out;
};

TEST(ReactivePropertyTest, SetNotifiesOnlyWhenTheValueDiffersButAlwaysStores) {
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float initial;
        float next;
        bool notified;
    };
    // NaN to NaN counts as unchanged although NaN == NaN is false, and so does 0 to -0. The last
    // row differs by only about 1e-7 and still notifies, because the comparison has no tolerance.
    const Case cases[] = {
        {1.0f, 1.0f, false},  {1.0f, 0.5f, true}, {NaN, NaN, false},
        {0.0f, -0.0f, false}, {0.0f, NaN, true},  {0.25f, 0.2500001f, true},
    };
    for (const Case& c : cases) {
        ReactiveProperty<float> property(c.initial);
        int calls = 0;
        property.AddOnChangeListener([&](const float&, const float&) { ++calls; });
        property.Set(c.next);
        EXPECT_EQ(calls, c.notified ? 1 : 0) << c.initial << " -> " << c.next;
        // The sign bit tells -0 from 0, which == cannot; the row 0 to -0 thereby shows that the
        // value is stored even when no listener is called.
        EXPECT_EQ(std::signbit(property.Value()), std::signbit(c.next)) << "the new value is stored";
    }
}

TEST(ReactivePropertyTest, ListenersRunInOrderWithNewThenOldValue) {
    Calls calls;
    Recorder first("a", calls), second("b", calls);
    ReactiveProperty<float> property(1.0f);
    property.AddOnChangeListener({&first, &Recorder::OnChanged});
    property.AddOnChangeListener({&second, &Recorder::OnChanged});
    property.Set(0.5f);
    EXPECT_EQ(calls, (Calls{"a:0.500000<-1.000000", "b:0.500000<-1.000000"}));
}

TEST(ReactivePropertyTest, SetWithoutListenersOnlyChangesTheValue) {
    ReactiveProperty<int> property(3);
    // With no listener list, Set returns right after storing, before it compares the values.
    property.Set(4);
    EXPECT_EQ(property.Value(), 4);
}

TEST(ReactivePropertyTest, DuplicatesRunTwiceAndRemovalTakesTheMostRecentOccurrence) {
    Calls calls;
    Recorder a("a", calls), b("b", calls);
    ReactiveProperty<float> property(0.0f);
    property.AddOnChangeListener({&a, &Recorder::OnChanged});
    property.AddOnChangeListener({&b, &Recorder::OnChanged});
    property.AddOnChangeListener({&a, &Recorder::OnChanged});
    property.Set(1.0f);
    EXPECT_EQ(calls.size(), 3u);

    calls.clear();
    // A listener built anew from the same object and method equals the added one. The search
    // starts at the back, so a, b, a becomes a, b; taking the first match would leave b, a and
    // fail the order check below.
    property.RemoveOnChangeListener({&a, &Recorder::OnChanged});
    property.RemoveOnChangeListener({&b, &Recorder::OnOther});  // never added: nothing happens
    property.Set(2.0f);
    EXPECT_EQ(calls, (Calls{"a:2.000000<-1.000000", "b:2.000000<-1.000000"}));
}

TEST(ReactivePropertyTest, AFunctionListenerIsRemovedThroughTheSameListenerObject) {
    ReactiveProperty<int> property(0);
    int calls = 0;
    // Both bodies do the same, but each construction from a function draws a new id. Removing the
    // lookalike therefore takes nothing, and Set(1) is still counted.
    const ValueChangeListener<int> listener = [&](const int&, const int&) { ++calls; };
    const ValueChangeListener<int> lookalike = [&](const int&, const int&) { ++calls; };
    property.AddOnChangeListener(listener);
    property.RemoveOnChangeListener(lookalike);
    property.Set(1);
    property.RemoveOnChangeListener(listener);
    property.Set(2);
    EXPECT_EQ(calls, 1);
}

TEST(ReactivePropertyTest, AThrowingListenerStopsTheOthersAndReachesTheCaller) {
    ReactiveProperty<int> property(0);
    bool laterRan = false;
    property.AddOnChangeListener([](const int&, const int&) { throw std::runtime_error("listener"); });
    property.AddOnChangeListener([&](const int&, const int&) { laterRan = true; });
    EXPECT_THROW(property.Set(5), std::runtime_error);
    EXPECT_FALSE(laterRan);
    // The value is stored before the first listener runs, and an exception does not roll it back.
    EXPECT_EQ(property.Value(), 5);
}

TEST(ReactivePropertyTest, ChangesToTheListDuringANotificationTakeEffectNextTime) {
    ReactiveProperty<int> property(0);
    int added = 0, removedCalls = 0;
    const ValueChangeListener<int> late = [&](const int&, const int&) { ++added; };
    const ValueChangeListener<int> removed = [&](const int&, const int&) { ++removedCalls; };
    // Set(1) walks the list it started with, this listener and "removed", while the live list
    // becomes this listener and "late". Set(2) walks that one, so "late" runs once; the second
    // copy of it added meanwhile would run only from a third Set.
    property.AddOnChangeListener([&](const int&, const int&) {
        property.AddOnChangeListener(late);
        property.RemoveOnChangeListener(removed);
    });
    property.AddOnChangeListener(removed);
    property.Set(1);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(removedCalls, 1);
    property.Set(2);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(removedCalls, 1);
}

class Bar final : public engine::Component {
public:
    ENGINE_COMPONENT(Bar)
    void OnLevel(const float&, const float&) { ++Calls; }
    // Static, so the count can still be read once the component is gone.
    static inline int Calls = 0;
};

TEST(ReactivePropertyTest, AMemberListenerOfADestroyedSceneObjectIsSkipped) {
    engine::Runtime runtime;
    ReactiveProperty<float> level(1.0f);
    Bar& bar = engine::GameObject::Create("Bar").AddComponent<Bar>();
    level.AddOnChangeListener({&bar, &Bar::OnLevel});
    Bar::Calls = 0;
    level.Set(0.5f);
    EXPECT_EQ(Bar::Calls, 1);
    // The listener holds an engine::Ref to the component, which yields null after the destruction
    // and the frame; the second Set then skips the call. From here on bar must not be used.
    engine::Object::Destroy(bar.GetGameObject());
    runtime.Frame(0.016f);
    level.Set(0.25f);
    EXPECT_EQ(Bar::Calls, 1);
}

}  // namespace
}  // namespace game::Utils::ReactiveProperty
