/*
 * Checks the waiting machine through recording states that append each entry and exit to a journal
 * shared with the fixture's change callback, so one list shows the order of all three. Several
 * tests hold an exit open with a completion source, start a switch, look at the half-done state,
 * then complete the source. The switch resumes inside TrySetResult, so the expectations that
 * follow need no event loop. The CurrentState stream is recorded apart, because it is silent when
 * the value does not change.
 */
#include "game/Utils/StateMachine/ParameterizedStateMachineBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/LogCapture.h"
#include "engine/di/DiContainer.h"

namespace game::Utils::StateMachine {
namespace {

using Journal = std::vector<std::string>;

struct Args : StateArgs {
    explicit Args(std::string tag) : Tag(std::move(tag)) {}
    std::string Tag;
};

// The journal is held by reference, so it has to outlive the states; the fixture declares it ahead
// of them.
class RecordingState : public ParameterizedStateBase<Args> {
public:
    explicit RecordingState(Journal& journal) : _journal(journal) {}

    // Tells a null argument record from a tagged one: entry(null) against entry(go). The machine
    // calls the argument form, which fills args before this runs.
    void OnEntry() override {
        _journal.push_back(std::string(GetTypeName()) + ".entry(" + (args ? args->Tag : "null") + ")");
    }
    engine::Task<> OnExit() override {
        // Written before the outcome is chosen, so the journal shows that an exit began, not that
        // it ended.
        _journal.push_back(std::string(GetTypeName()) + ".exit");
        // The failure travels in the returned task instead of being thrown here, and it takes
        // precedence over PendingExit.
        if (FailExit) {
            return engine::Task<>::FromException(std::make_exception_ptr(std::runtime_error("exit failed")));
        }
        if (PendingExit) {
            return PendingExit->GetTask();
        }
        return engine::Task<>::Completed();
    }

    // When set, the next exits wait for this source.
    std::optional<engine::TaskCompletionSource<>> PendingExit;
    bool FailExit = false;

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
class StateC final : public RecordingState {
public:
    GAME_STATE(StateC)
    using RecordingState::RecordingState;
};
// Is a StateA to the compiler but has its own typeid, which is what the machine's lookup compares.
class DerivedA final : public StateA {
public:
    GAME_STATE(DerivedA)
    using StateA::StateA;
};

class TestMachine final : public ParameterizedStateMachineBase<RecordingState, Args> {
public:
    explicit TestMachine(std::shared_ptr<engine::DiContainer> container)
        : ParameterizedStateMachineBase(std::move(container)) {}
    using ParameterizedStateMachineBase::AddState;
    using ParameterizedStateMachineBase::SetInitialState;
    std::size_t StateCount() const { return _states.size(); }
};

class ParameterizedStateMachineTest : public ::testing::Test {
protected:
    // The body runs after all members are initialised, so a and b are ready here although they are
    // declared below machine. The callback is in place before any test enters a state, so initial
    // entries are journalled as changes too.
    ParameterizedStateMachineTest() {
        machine.AddState(a);
        machine.AddState(b);
        machine.SetOnStateChanged(
            [this](const std::shared_ptr<RecordingState>& s) { journal.push_back("changed " + Name(s)); });
    }
    static std::string Name(const std::shared_ptr<RecordingState>& s) {
        return s ? std::string(s->GetTypeName()) : "null";
    }
    // Records what the CurrentState stream delivers.
    void Observe() {
        // Subscribing delivers the present value at once, so stream begins with "null" or with the
        // state already current.
        subscription = machine.CurrentState().Subscribe(
            [this](const std::shared_ptr<RecordingState>& s) { stream.push_back(Name(s)); });
    }

    engine::LogCapture log;
    Journal journal;
    std::vector<std::string> stream;
    std::shared_ptr<engine::IDisposable> subscription;
    TestMachine machine{std::make_shared<engine::DiContainer>()};
    std::shared_ptr<StateA> a = std::make_shared<StateA>(journal);
    std::shared_ptr<StateB> b = std::make_shared<StateB>(journal);
};

TEST_F(ParameterizedStateMachineTest, SwitchWaitsForTheOldExitThenEntersWithArgumentsThenNotifies) {
    machine.SetInitialState<StateA>(std::make_shared<Args>("first"));
    Observe();
    journal.clear();
    a->PendingExit.emplace();

    engine::Task<> task = machine.SetState<StateB>(std::make_shared<Args>("go"));

    // The switch is suspended in its wait: the exit has begun, but the new current value, the
    // entry and the callback are still to come.
    EXPECT_EQ(journal, (Journal{"StateA.exit"}));
    EXPECT_EQ(machine.CurrentState().Value(), a);
    EXPECT_FALSE(task.IsCompleted());

    a->PendingExit->TrySetResult();

    EXPECT_EQ(journal, (Journal{"StateA.exit", "StateB.entry(go)", "changed StateB"}));
    EXPECT_EQ(machine.CurrentState().Value(), b);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(stream, (std::vector<std::string>{"StateA", "StateB"}));
}

TEST_F(ParameterizedStateMachineTest, SynchronousExitCompletesTheSwitchInsideSetState) {
    machine.SetInitialState<StateA>(nullptr);
    engine::Task<> task = machine.SetState<StateB>(std::make_shared<Args>("now"));
    // The exit's task is already complete, so the coroutine runs to its end before SetState
    // returns.
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(machine.CurrentState().Value(), b);
}

TEST_F(ParameterizedStateMachineTest, InitialStateEntersWithoutExitingAndNotifies) {
    Observe();
    machine.SetInitialState<StateA>(std::make_shared<Args>("one"));
    machine.SetInitialState<StateB>(std::make_shared<Args>("two"));
    EXPECT_EQ(journal,
              (Journal{"StateA.entry(one)", "changed StateA", "StateB.entry(two)", "changed StateB"}));
    EXPECT_EQ(stream, (std::vector<std::string>{"null", "StateA", "StateB"}));
}

TEST_F(ParameterizedStateMachineTest, UnregisteredClassIsLoggedAndChangesNothing) {
    machine.SetInitialState<StateA>(nullptr);
    journal.clear();

    engine::Task<> task = machine.SetState<StateC>(std::make_shared<Args>("x"));
    machine.SetInitialState<StateC>(nullptr);

    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(machine.CurrentState().Value(), a);
    // One message from SetState and one from SetInitialState; both give up in the lookup, before
    // the current state is exited or replaced.
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "State 'StateC' not found."));
}

TEST_F(ParameterizedStateMachineTest, AStateOfADerivedClassDoesNotMatch) {
    TestMachine other{std::make_shared<engine::DiContainer>()};
    other.AddState(std::make_shared<DerivedA>(journal));
    other.SetInitialState<StateA>(nullptr);
    EXPECT_EQ(other.CurrentState().Value(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "State 'StateA' not found."));
}

TEST_F(ParameterizedStateMachineTest, DuplicateRegistrationIsLoggedAndIgnored) {
    machine.AddState(a);
    EXPECT_EQ(machine.StateCount(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "State 'StateA' already exists."));
    // Another object of a registered class is accepted, but only the first is ever found.
    auto secondA = std::make_shared<StateA>(journal);
    machine.AddState(secondA);
    EXPECT_EQ(machine.StateCount(), 3u);
    machine.SetInitialState<StateA>(nullptr);
    EXPECT_EQ(machine.CurrentState().Value(), a);
}

TEST_F(ParameterizedStateMachineTest, SwitchingToTheCurrentStateReentersItSilentlyOnTheStream) {
    machine.SetInitialState<StateA>(std::make_shared<Args>("old"));
    Observe();
    journal.clear();
    machine.SetState<StateA>(std::make_shared<Args>("new")).Forget();
    EXPECT_EQ(journal, (Journal{"StateA.exit", "StateA.entry(new)", "changed StateA"}));
    // The property holds the same pointer before and after, so it publishes nothing; the one
    // element is the value delivered on subscribing.
    EXPECT_EQ(stream, (std::vector<std::string>{"StateA"}));
}

TEST_F(ParameterizedStateMachineTest, FailingExitEndsTheSwitchAndLeavesTheOldStateCurrent) {
    machine.SetInitialState<StateA>(nullptr);
    a->FailExit = true;
    engine::Task<> task = machine.SetState<StateB>(std::make_shared<Args>("x"));
    // The exit's exception is rethrown at the co_await and leaves the coroutine before the current
    // value is set.
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_EQ(machine.CurrentState().Value(), a);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "StateB.entry(x)"), 0);
    (void)task.Exception();
}

TEST_F(ParameterizedStateMachineTest, OverlappingSwitchesEachExitTheCurrentStateAndTheLastToFinishWins) {
    machine.SetInitialState<StateA>(nullptr);
    journal.clear();
    a->PendingExit.emplace();
    // The copy refers to the same pending task, so the first exit can still be completed after
    // PendingExit is replaced below.
    engine::TaskCompletionSource<> firstExit = *a->PendingExit;
    engine::Task<> toB = machine.SetState<StateB>(std::make_shared<Args>("b"));
    a->PendingExit.emplace();
    engine::Task<> toA = machine.SetState<StateA>(std::make_shared<Args>("a"));

    a->PendingExit->TrySetResult();  // the second switch's wait ends first
    firstExit.TrySetResult();

    // Both exits come from StateA because it was still current when each switch began. The second
    // switch re-enters it with "a"; then the first resumes with the target it looked up at its
    // start and makes StateB current, with no further exit.
    EXPECT_EQ(journal, (Journal{"StateA.exit", "StateA.exit", "StateA.entry(a)", "changed StateA",
                                "StateB.entry(b)", "changed StateB"}));
    EXPECT_EQ(machine.CurrentState().Value(), b);
}

TEST_F(ParameterizedStateMachineTest, ASwitchPendingWhenTheMachineGoesEndsWithoutEntering) {
    auto local = std::make_unique<TestMachine>(std::make_shared<engine::DiContainer>());
    local->AddState(a);
    local->AddState(b);
    local->SetInitialState<StateA>(nullptr);
    a->PendingExit.emplace();
    engine::Task<> task = local->SetState<StateB>(std::make_shared<Args>("late"));
    // Destroying the machine cancels the token that the suspended switch took before its wait. The
    // fixture keeps a alive, so its exit can still be completed.
    local.reset();
    journal.clear();
    a->PendingExit->TrySetResult();
    // The resumed switch ends at its token check, before it touches a member of the machine.
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_TRUE(journal.empty());
}

TEST_F(ParameterizedStateMachineTest, LateDisposeExitsTheCurrentStateOnce) {
    machine.LateDispose();
    EXPECT_TRUE(journal.empty());

    machine.SetInitialState<StateA>(nullptr);
    journal.clear();
    a->PendingExit.emplace();  // not awaited
    machine.LateDispose();
    EXPECT_EQ(journal, (Journal{"StateA.exit"}));
}

}  // namespace
}  // namespace game::Utils::StateMachine
