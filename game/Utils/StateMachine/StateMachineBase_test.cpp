/*
 * Checks the synchronous machine and the transition record. The states journal their entries and
 * exits, and the fixture's callback adds a "changed" line, so a single list proves the order of
 * exit, entry and notification. A switch here is finished when SetState returns, and misuse
 * surfaces as an exception whose text is compared.
 */
#include "game/Utils/StateMachine/StateMachineBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "engine/di/DiContainer.h"
#include "game/Utils/StateMachine/Transition.h"

namespace game::Utils::StateMachine {
namespace {

using Journal = std::vector<std::string>;

class RecordingState : public StateBase {
public:
    explicit RecordingState(Journal& journal) : _journal(journal) {}
    void OnEntry() override { _journal.push_back(std::string(GetTypeName()) + ".entry"); }
    // The exit is journalled before its task is returned, so it shows up even when that task never
    // completes.
    engine::Task<> OnExit() override {
        _journal.push_back(std::string(GetTypeName()) + ".exit");
        return PendingExit ? PendingExit->GetTask() : engine::Task<>::Completed();
    }
    std::optional<engine::TaskCompletionSource<>> PendingExit;

private:
    Journal& _journal;
};

class StateA : public RecordingState {
public:
    GAME_STATE(StateA)
    using RecordingState::RecordingState;
};
class StateB final : public RecordingState {
public:
    GAME_STATE(StateB)
    using RecordingState::RecordingState;
};
class DerivedA final : public StateA {
public:
    GAME_STATE(DerivedA)
    using StateA::StateA;
};

class TestMachine final : public StateMachineBase<RecordingState> {
public:
    TestMachine() : StateMachineBase(std::make_shared<engine::DiContainer>()) {}
    using StateMachineBase::AddState;
    using StateMachineBase::SetInitialState;
};

class StateMachineTest : public ::testing::Test {
protected:
    // The callback is installed before any state is entered, so tests that look only at a later
    // step clear the journal after SetInitialState.
    StateMachineTest() {
        machine.AddState(a);
        machine.AddState(b);
        machine.SetOnStateChanged([this](const std::shared_ptr<RecordingState>& s) {
            journal.push_back("changed " + std::string(s->GetTypeName()));
        });
    }
    Journal journal;
    TestMachine machine;
    std::shared_ptr<StateA> a = std::make_shared<StateA>(journal);
    std::shared_ptr<StateB> b = std::make_shared<StateB>(journal);
};

TEST_F(StateMachineTest, SwitchExitsWithoutWaitingThenEntersThenNotifies) {
    machine.SetInitialState<StateA>();
    journal.clear();
    a->PendingExit.emplace();  // never completes: the switch goes on regardless
    machine.SetState<StateB>();
    EXPECT_EQ(journal, (Journal{"StateA.exit", "StateB.entry", "changed StateB"}));
    EXPECT_EQ(machine.CurrentState().Value(), b);
}

TEST_F(StateMachineTest, MisuseThrowsWithTheMessages) {
    machine.SetInitialState<StateA>();
    try {
        // DerivedA is not registered, and the lookup throws before the current state is exited, so
        // StateA stays current below.
        machine.SetState<DerivedA>();
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "State 'DerivedA' not found.");
    }
    EXPECT_EQ(machine.CurrentState().Value(), a);
    EXPECT_THROW(machine.SetInitialState<DerivedA>(), std::invalid_argument);
    try {
        machine.AddState(b);
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "State 'StateB' already exists.");
    }
}

TEST_F(StateMachineTest, RequestedClassMustMatchExactly) {
    TestMachine other;
    // The only registered object is a DerivedA; its typeid differs from StateA's, so inheritance
    // does not make it a match.
    other.AddState(std::make_shared<DerivedA>(journal));
    EXPECT_THROW(other.SetState<StateA>(), std::invalid_argument);
}

TEST_F(StateMachineTest, ReenteringTheCurrentStateNotifiesTheCallbackButNotTheStream) {
    machine.SetInitialState<StateA>();
    int delivered = 0;
    auto subscription = machine.CurrentState().Subscribe([&] { ++delivered; });
    journal.clear();
    // Setting the property to the pointer it already holds publishes nothing, whereas the callback
    // is called after the entry regardless.
    machine.SetState<StateA>();
    EXPECT_EQ(journal, (Journal{"StateA.exit", "StateA.entry", "changed StateA"}));
    EXPECT_EQ(delivered, 1);  // the current value at subscription only
}

TEST_F(StateMachineTest, AssigningTheCallbackReplacesThePreviousOne) {
    int calls = 0;
    machine.SetOnStateChanged([&](const std::shared_ptr<RecordingState>&) { ++calls; });
    machine.SetInitialState<StateA>();
    machine.SetState<StateB>();
    // One call for the initial entry and one for the switch; the fixture's callback no longer
    // writes to the journal.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "changed StateB"), 0);
}

TEST_F(StateMachineTest, LateDisposeExitsTheCurrentStateOnly) {
    // Without a current state there is nothing to exit, even though two states are registered.
    machine.LateDispose();
    EXPECT_TRUE(journal.empty());
    machine.SetInitialState<StateB>();
    journal.clear();
    machine.LateDispose();
    EXPECT_EQ(journal, (Journal{"StateB.exit"}));
}

TEST(TransitionTest, ConditionDecidesAndNoConditionAllows) {
    int calls = 0;
    bool open = false;
    const Transition<StateBase> guarded(engine::TypeKey::Of<StateA>(), engine::TypeKey::Of<StateB>(), [&] {
        ++calls;
        return open;
    });
    EXPECT_FALSE(guarded.CanTransition());
    open = true;
    EXPECT_TRUE(guarded.CanTransition());
    // The condition runs anew on each CanTransition call, so flipping open between the two calls
    // changes the answer; nothing is cached.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(guarded.From(), engine::TypeKey::Of<StateA>());
    EXPECT_EQ(guarded.To().name, "StateB");

    // A null condition becomes an empty std::function, which CanTransition tests for before
    // calling.
    const Transition<StateBase> free(engine::TypeKey::Of<StateB>(), engine::TypeKey::Of<StateA>(), nullptr);
    EXPECT_TRUE(free.CanTransition());
}

}  // namespace
}  // namespace game::Utils::StateMachine
