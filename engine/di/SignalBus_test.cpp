/*
 * Checks the signal bus by letting handlers write to a journal and comparing its whole content, so
 * a missing, extra or misplaced call fails a test. The fixture declares two signals on a new bus
 * for each test; the tests then subscribe members or lambdas, fire, and read the journal or the
 * captured log. Handlers keep references to the fixture and to test locals, so those must live as
 * long as signals are fired.
 */
#include "engine/di/SignalBus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/di/DiError.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

struct TimerExpiredSignal {
    ENGINE_TYPE_NAME(TimerExpiredSignal)
    std::string key;
};
struct AppQuitSignal {
    ENGINE_TYPE_NAME(AppQuitSignal)
};

// Records each call under its own name, so that two objects with the same handler stay
// distinguishable in the journal. It holds the journal by reference.
class Listener {
public:
    explicit Listener(std::vector<std::string>& journal, std::string name)
        : _journal(journal), _name(std::move(name)) {}
    void OnTimer(const TimerExpiredSignal& s) { _journal.push_back(_name + ":" + s.key); }
    // Has the same signature as OnTimer, so both member pointers share one type and only the
    // pointer value tells the two subscriptions apart.
    void OnTimerOther(const TimerExpiredSignal& s) { _journal.push_back(_name + " other:" + s.key); }
    void OnQuit() { _journal.push_back(_name + ":quit"); }

private:
    std::vector<std::string>& _journal;
    std::string _name;
};

class SignalBusTest : public ::testing::Test {
protected:
    SignalBusTest() {
        bus.DeclareSignal<TimerExpiredSignal>();
        bus.DeclareSignal<AppQuitSignal>().OptionalSubscriber();
    }
    SignalBus bus;
    std::vector<std::string> journal;
    Listener a{journal, "a"};
    Listener b{journal, "b"};
};

TEST_F(SignalBusTest, ListenersRunInSubscriptionOrder) {
    bus.Subscribe(&b, &Listener::OnTimer);
    bus.Subscribe<TimerExpiredSignal>(
        [this](const TimerExpiredSignal& s) { journal.push_back("lambda:" + s.key); });
    bus.Subscribe(&a, &Listener::OnTimer);
    // OnQuit has no parameter from which the signal could be deduced, so it must be named here.
    bus.Subscribe<AppQuitSignal>(&a, &Listener::OnQuit);
    // A lambda that cannot be called with the signal takes the bus's branch for handlers without
    // arguments.
    bus.Subscribe<AppQuitSignal>([this] { journal.push_back("lambda:quit"); });

    bus.Fire(TimerExpiredSignal{"repair"});
    bus.Fire(AppQuitSignal{});
    EXPECT_THAT(journal, ElementsAre("b:repair", "lambda:repair", "a:repair", "a:quit", "lambda:quit"));
}

TEST_F(SignalBusTest, UnsubscribeByIdentityOrByHandle) {
    bus.Subscribe(&a, &Listener::OnTimer);
    bus.Subscribe(&a, &Listener::OnTimerOther);
    bus.Subscribe(&b, &Listener::OnTimer);
    const SignalSubscription handle =
        bus.Subscribe<TimerExpiredSignal>([this] { journal.push_back("lambda"); });

    bus.Unsubscribe(&a, &Listener::OnTimer);  // same object and member; a's other member stays
    bus.Unsubscribe(handle);
    bus.Fire(TimerExpiredSignal{"k"});
    EXPECT_THAT(journal, ElementsAre("a other:k", "b:k"));

    // Each registration was used up by its first removal, so the strict form throws and the Try
    // form returns false.
    EXPECT_THROW(bus.Unsubscribe(&a, &Listener::OnTimer), DiError);
    EXPECT_THROW(bus.Unsubscribe(handle), DiError);
    EXPECT_FALSE(bus.TryUnsubscribe(&a, &Listener::OnTimer));
    EXPECT_FALSE(bus.TryUnsubscribe(handle));
    // A default handle has id 0 and no signal; the Try form answers false for it instead of
    // throwing.
    EXPECT_FALSE(bus.TryUnsubscribe(SignalSubscription{}));
    EXPECT_TRUE(bus.TryUnsubscribe(&b, &Listener::OnTimer));
    // Four were subscribed and three removed, which leaves a's OnTimerOther.
    EXPECT_EQ(bus.SubscriberCount<TimerExpiredSignal>(), 1u);
}

TEST_F(SignalBusTest, SameHandlerTwiceRegistersTwiceAndOneRemovalRemovesOne) {
    bus.Subscribe(&a, &Listener::OnTimer);
    bus.Subscribe(&b, &Listener::OnTimer);
    bus.Subscribe(&a, &Listener::OnTimer);
    bus.Unsubscribe(&a, &Listener::OnTimer);  // the latest registration
    bus.Fire(TimerExpiredSignal{"k"});
    // From a, b, a the third goes. Removing the first instead would give b:k before a:k.
    EXPECT_THAT(journal, ElementsAre("a:k", "b:k"));
}

TEST_F(SignalBusTest, SubscribeAndUnsubscribeWhileFiringWorkOverASnapshot) {
    SignalSubscription late;
    SignalSubscription removedByFirst;
    // The handles are captured by reference because they are assigned only after this handler is
    // subscribed.
    bus.Subscribe<TimerExpiredSignal>([&](const TimerExpiredSignal& s) {
        journal.push_back("first:" + s.key);
        // Limited to the first firing: a second strict removal of the same handle would throw.
        if (s.key == "1") {
            late = bus.Subscribe<TimerExpiredSignal>([&] { journal.push_back("late"); });
            bus.Unsubscribe(removedByFirst);
            bus.Unsubscribe(&a, &Listener::OnTimer);  // subscribed before the firing began
        }
    });
    removedByFirst = bus.Subscribe<TimerExpiredSignal>([&] { journal.push_back("removed"); });
    bus.Subscribe(&a, &Listener::OnTimer);
    SignalSubscription self;
    // The handler needs its own handle, which exists only once Subscribe returns, hence the
    // separate declaration and the capture by reference. It also removes itself while its call is
    // still running.
    self = bus.Subscribe<TimerExpiredSignal>([&] {
        journal.push_back("self");
        bus.Unsubscribe(self);
    });
    bus.Subscribe(&b, &Listener::OnTimer);

    bus.Fire(TimerExpiredSignal{"1"});
    EXPECT_THAT(journal, ElementsAre("first:1", "self", "b:1"));
    journal.clear();
    bus.Fire(TimerExpiredSignal{"2"});
    // The self-removing handler is gone, and the late one comes after b because it was subscribed
    // last.
    EXPECT_THAT(journal, ElementsAre("first:2", "b:2", "late"));
}

TEST_F(SignalBusTest, FiringFromInsideAListener) {
    bus.Subscribe<TimerExpiredSignal>([&](const TimerExpiredSignal& s) {
        journal.push_back("outer:" + s.key);
        // The key check ends the recursion: the inner firing reaches this same handler with
        // another key.
        if (s.key == "outer") {
            bus.Fire(TimerExpiredSignal{"inner"});
            bus.Fire(AppQuitSignal{});
        }
    });
    bus.Subscribe(&a, &Listener::OnTimer);
    bus.Subscribe<AppQuitSignal>(&b, &Listener::OnQuit);
    bus.Fire(TimerExpiredSignal{"outer"});
    // Nested firings finish before the outer one goes on, so a hears "inner" before "outer".
    EXPECT_THAT(journal, ElementsAre("outer:outer", "outer:inner", "a:inner", "b:quit", "a:outer"));
}

TEST_F(SignalBusTest, ThrowingListenerIsLoggedAndTheOthersRun) {
    LogCapture log;
    bus.Subscribe<TimerExpiredSignal>(
        [](const TimerExpiredSignal&) { throw std::runtime_error("listener broke"); });
    bus.Subscribe(&a, &Listener::OnTimer);
    bus.Fire(TimerExpiredSignal{"k"});
    EXPECT_THAT(journal, ElementsAre("a:k"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "listener of TimerExpiredSignal: listener broke"));
}

TEST_F(SignalBusTest, NobodyListening) {
    LogCapture log;
    bus.Fire(AppQuitSignal{});  // optional subscribers: nothing happens
    EXPECT_EQ(log.Entries().size(), 0u);

    // A separate bus, because the fixture's has already declared this signal and a second
    // declaration throws.
    SignalBus strict;
    strict.DeclareSignal<TimerExpiredSignal>().RequireSubscriber();
    strict.Fire(TimerExpiredSignal{"k"});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "TimerExpiredSignal"));
    const auto handle = strict.Subscribe(&a, &Listener::OnTimer);
    strict.Unsubscribe(handle);  // by handle, a member subscription too
    log.Clear();
    strict.Fire(TimerExpiredSignal{"k"});
    // The count starts from zero after Clear; a listener that came and went leaves the signal
    // without subscribers, so it warns again.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(journal.empty());
}

TEST_F(SignalBusTest, UndeclaredSignalsAndDoubleDeclarationAreMisuse) {
    struct Undeclared {};
    EXPECT_THROW(bus.Fire(Undeclared{}), DiError);
    EXPECT_THROW(bus.Subscribe<Undeclared>([] {}), DiError);
    EXPECT_THROW(bus.DeclareSignal<AppQuitSignal>(), DiError);
    try {
        bus.Fire(Undeclared{});
    } catch (const DiError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("never declared"));
    }
    EXPECT_TRUE(bus.IsDeclared<AppQuitSignal>());
    EXPECT_FALSE(bus.IsDeclared<Undeclared>());
}

}  // namespace
}  // namespace engine
