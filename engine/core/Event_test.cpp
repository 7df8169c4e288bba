/*
 * Drives Event with listeners that mostly append characters to a string, so one text comparison
 * proves both which listeners ran and in what order. The tests cover ordering, the removal rules,
 * changes made during a raise, exceptions, destroyed targets and copying. Each test builds its own
 * event, so no registration carries over.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// Writes through a borrowed string that must outlive each raise reaching the listener. With tag
// 'a' and value 7 it appends "a7".
struct Listener {
    std::string* out;
    char tag;
    void OnValue(int v) { *out += tag + std::to_string(v); }
    void Other(int) { *out += '?'; }
};

TEST(Event, ListenersRunInOrderOfAdding) {
    std::string out;
    Event<int> e;
    e.Raise(1);  // no listener: nothing
    Listener a{&out, 'a'};
    Listener b{&out, 'b'};
    e.Add(&a, &Listener::OnValue);
    e.Add([&](int v) { out += "l" + std::to_string(v); });
    e.Add(&b, &Listener::OnValue);
    e.Raise(7);
    EXPECT_EQ(out, "a7l7b7");
}

// Each case starts from a fresh event holding a, then b, so an action that changes nothing leaves
// "a1b1".
TEST(Event, RemovalRules) {
    struct Case {
        const char* name;
        std::function<void(Event<int>&, Listener&, Listener&, EventHandle)> act;
        const char* expected;
    };
    const Case cases[] = {
        // Adding twice registers twice; one removal removes the most recent registration.
        {"twice then remove one",
         [](Event<int>& e, Listener& a, Listener&, EventHandle) {
             e.Add(&a, &Listener::OnValue);
             EXPECT_TRUE(e.Remove(&a, &Listener::OnValue));  // the later a goes, not the first
         },
         "a1b1"},
        {"twice stays twice",
         [](Event<int>& e, Listener& a, Listener&, EventHandle) { e.Add(&a, &Listener::OnValue); }, "a1b1a1"},
        {"remove unknown delegate is a no-op",
         [](Event<int>& e, Listener& a, Listener&, EventHandle) {
             // The object matches but the member pointer differs, and a key needs both to be
             // equal.
             EXPECT_FALSE(e.Remove(&a, &Listener::Other));
         },
         "a1b1"},
        {"same method other object does not match",
         [](Event<int>& e, Listener&, Listener&, EventHandle) {
             // The null string is never followed, because c is only looked up and never added.
             Listener c{nullptr, 'c'};
             EXPECT_FALSE(e.Remove(&c, &Listener::OnValue));
         },
         "a1b1"},
        {"remove by handle",
         [](Event<int>& e, Listener&, Listener&, EventHandle h) { EXPECT_TRUE(e.Remove(h)); }, "a1"},
        {"remove by handle twice",
         [](Event<int>& e, Listener&, Listener&, EventHandle h) {
             EXPECT_TRUE(e.Remove(h));
             EXPECT_FALSE(e.Remove(h));
         },
         "a1"},
        {"clear", [](Event<int>& e, Listener&, Listener&, EventHandle) { e.Clear(); }, ""},
    };
    for (const Case& c : cases) {
        std::string out;
        Listener a{&out, 'a'};
        Listener b{&out, 'b'};
        Event<int> e;
        e.Add(&a, &Listener::OnValue);
        const EventHandle hb = e.Add(&b, &Listener::OnValue);
        c.act(e, a, b, hb);
        e.Raise(1);
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

TEST(Event, RaiseUsesASnapshot) {
    std::string out;
    Event<> e;
    // Declared before the first listener, which captures it by reference and reads the handle that
    // the later Add stores here.
    EventHandle second;
    e.Add([&] {
        out += '1';
        e.Remove(second);            // still runs in this raise
        e.Add([&] { out += 'n'; });  // runs from the next raise
    });
    second = e.Add([&] { out += '2'; });
    e.Raise();
    EXPECT_EQ(out, "12");
    out.clear();
    e.Raise();
    // The first raise removed the second listener and queued one 'n'. This raise runs that one and
    // adds another, which has to wait in turn.
    EXPECT_EQ(out, "1n");
}

TEST(Event, ListenerExceptionIsLoggedAndTheOthersRun) {
    LogCapture capture;
    std::string out;
    Event<> e;
    e.Add([] { throw std::runtime_error("listener fault"); });
    e.Add([&] { out += 'x'; });
    e.Raise();
    EXPECT_EQ(out, "x");
    EXPECT_TRUE(capture.Contains(LogLevel::Exception, "listener fault"));
}

class Receiver final : public Component {
public:
    ENGINE_COMPONENT(Receiver)
    void OnPing() { ++pings; }
    int pings = 0;
};

TEST(Event, MemberListenerOfADestroyedObjectIsSkipped) {
    Runtime runtime;
    Event<> e;
    Receiver& r = GameObject::Create("r").AddComponent<Receiver>();
    e.Add(&r, &Receiver::OnPing);
    e.Raise();
    EXPECT_EQ(r.pings, 1);
    Object::Destroy(r.GetGameObject());
    // Destroy has been requested but the object goes away during a frame, so one must run before
    // the next raise.
    runtime.Frame(0.02f);
    e.Raise();  // would touch freed memory if called
    // Skipping happens inside the bound listener and does not unregister it, so the entry still
    // counts.
    EXPECT_EQ(e.Count(), 1u);
}

TEST(Event, CopyingGivesAnEmptyEvent) {
    Event<> e;
    e.Add([] {});
    // This is copy construction, not assignment: the new event takes no listeners and e keeps its
    // own.
    Event<> copy = e;
    EXPECT_TRUE(copy.Empty());
    EXPECT_EQ(e.Count(), 1u);
}

}  // namespace
}  // namespace engine
