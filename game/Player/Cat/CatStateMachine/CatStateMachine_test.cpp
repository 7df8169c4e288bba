/*
 * Checks the state machine with a table of where each request leads from each state, and with
 * separate tests for the order of a change, re-entry of one state, requests before Start and the
 * forced reset. SetState puts the machine into a state directly and serves as setup, while
 * StateChangeRequest on the cat lets the current state decide and is what gets tested. Results are
 * read as state names, event data or the animation now playing.
 */
#include "game/Player/Cat/CatStateMachine/CatStateMachine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/CatDropArgument.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/CatFallArgument.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/CatHitStateArgument.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/CatKnockDownArgument.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/IdleStateArgument.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatCustomizationRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatDragRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatFallRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatFinishMovementRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatHitRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatInteractionRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatMovementRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatPettingRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatPullRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatResetStateRequest.h"
#include "game/Player/Cat/CatStateMachine/States/CatCustomizationState.h"
#include "game/Player/Cat/CatStateMachine/States/CatDragState.h"
#include "game/Player/Cat/CatStateMachine/States/CatDropState.h"
#include "game/Player/Cat/CatStateMachine/States/CatFallState.h"
#include "game/Player/Cat/CatStateMachine/States/CatFinishMovementState.h"
#include "game/Player/Cat/CatStateMachine/States/CatHitState.h"
#include "game/Player/Cat/CatStateMachine/States/CatIdleState.h"
#include "game/Player/Cat/CatStateMachine/States/CatInteractionState.h"
#include "game/Player/Cat/CatStateMachine/States/CatKnockdownState.h"
#include "game/Player/Cat/CatStateMachine/States/CatMovementState.h"
#include "game/Player/Cat/CatStateMachine/States/CatPettingState.h"
#include "game/Player/Cat/CatStateMachine/States/CatPullState.h"
#include "game/Player/Cat/Testing/CatTestScene.h"

namespace game::Cat {
namespace {

// A fall request of a subclass (the washing zone's kind of drop).
class WashingDropRequest final : public CatFallRequest {
public:
    // Adds no data of its own, so it differs from a plain fall request only in its type. States
    // that accept a fall must accept this too, which a comparison of exact types would miss.
    WashingDropRequest() : CatFallRequest(engine::Vector3(0, -1, 0)) {}
};

class CatStateMachineTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no state carries over between tests. The
    // cat is already idle here, as the first test relies on.
    Testing::CatTestScene scene;
};

TEST_F(CatStateMachineTest, AChangeExitsRaisesWithTheOldStateStillCurrentThenEnters) {
    CatStateMachine& machine = scene.machine();
    std::vector<std::string> seen;
    // Records the machine's own current state next to the event's data. "CatIdleState sees" at the
    // front of the text proves that the pointer had not moved on when the event was raised.
    // PreviousState can be read without a null check because the cat is already in a state.
    const auto handle = machine.OnStateChanged().Add([&](const StateChangeData& data) {
        seen.push_back(std::string(machine.CurrentState()->StateName()) + " sees " +
                       std::string(data.PreviousState->StateName()) + " -> " +
                       std::string(data.CurrentState->StateName()));
    });
    scene.cat->StateChangeRequest(CatMovementRequest{});
    // The handler holds references to locals of this test, while the scene lives on until the
    // fixture is destroyed, so it must be removed before the test returns.
    machine.OnStateChanged().Remove(handle);
    EXPECT_EQ(seen, (std::vector<std::string>{"CatIdleState sees CatIdleState -> CatMovementState"}));
}

TEST_F(CatStateMachineTest, SettingTheCurrentStateWithAnArgumentReinitialisesItAndReentersIt) {
    CatStateMachine& machine = scene.machine();
    machine.SetState<CatHitState>(CatHitStateArgument{BodyPartType::Head, false});
    CatState* hit = machine.CurrentState();
    std::vector<std::pair<CatState*, CatState*>> changes;
    const auto handle = machine.OnStateChanged().Add(
        [&](const StateChangeData& data) { changes.emplace_back(data.PreviousState, data.CurrentState); });
    // The provider returns the instance it already has, Initialize gives it the new argument, and
    // the change runs exit and entry on that one object. The event therefore carries the same
    // pointer on both sides.
    machine.SetState<CatHitState>(CatHitStateArgument{BodyPartType::Body, false});
    machine.OnStateChanged().Remove(handle);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].first, hit);
    EXPECT_EQ(changes[0].second, hit) << "one instance per state class";
    // If the exit stopped the first flinch and the second entry started none, the cat would still
    // be in CatHitState after these 0.7 seconds.
    scene.Seconds(0.7f);
    EXPECT_EQ(scene.State(), "CatIdleState") << "the re-entered flinch still ends";
}

TEST_F(CatStateMachineTest, RequestsBeforeStartAreDropped) {
    // Made through the container so that it gets its states provider, but never started. The
    // scene's own machine cannot show this case, as it has already entered idle.
    auto fresh = scene.container->Instantiate<CatStateMachine>();
    fresh->RequestChangeState(CatMovementRequest{});
    EXPECT_EQ(fresh->CurrentState(), nullptr);
    EXPECT_EQ(fresh->GetCat(), nullptr);
}

// The state each request leads to, from each state; "-" means the state stays.
struct Row {
    // The name that enter must lead to, and also the expected result wherever next holds "-".
    const char* state;
    // Sets the state directly, because no request in the table leads to CatKnockdownState,
    // CatDragState or CatDropState. States that need data get their argument here, before they are
    // entered.
    std::function<void(CatStateMachine&)> enter;
    // Reset, Interaction, FinishMovement, Fall, Fall subclass, Hit, Movement, Petting, Pull, Customization,
    // Drag
    std::vector<const char*> next;
};

TEST_F(CatStateMachineTest, EachStateDecidesOnEachRequest) {
    using M = CatStateMachine;
    // To read a row, take CatMovementState: its third entry, finish movement, leads to
    // CatFinishMovementState, and its sixth, hit, is "-", so the cat keeps moving. CatPettingState
    // names itself under petting and CatHitState under hit; only names are compared, so "-" would
    // pass there too. CatFallState ignores everything, even a reset, so no request can cut a fall
    // short.
    const std::vector<Row> table{
        {"CatIdleState",
         [](M& m) { m.SetState<CatIdleState>(); },
         {"-", "CatInteractionState", "-", "CatFallState", "CatFallState", "CatHitState", "CatMovementState",
          "CatPettingState", "CatPullState", "CatCustomizationState", "-"}},
        {"CatMovementState",
         [](M& m) { m.SetState<CatMovementState>(); },
         {"CatIdleState", "CatInteractionState", "CatFinishMovementState", "CatFallState", "CatFallState",
          "-", "-", "-", "-", "-", "-"}},
        {"CatFinishMovementState",
         [](M& m) { m.SetState<CatFinishMovementState>(); },
         {"CatIdleState", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"}},
        {"CatInteractionState",
         [](M& m) { m.SetState<CatInteractionState>(); },
         {"CatIdleState", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"}},
        {"CatPettingState",
         [](M& m) { m.SetState<CatPettingState>(); },
         {"CatIdleState", "-", "-", "-", "-", "CatHitState", "-", "CatPettingState", "CatPullState", "-",
          "-"}},
        {"CatHitState",
         [](M& m) {
             m.SetState<CatHitState>(CatHitStateArgument{BodyPartType::Body, false});
         },
         {"CatIdleState", "-", "-", "-", "-", "CatHitState", "-", "-", "-", "-", "-"}},
        {"CatKnockdownState",
         [](M& m) { m.SetState<CatKnockdownState>(CatKnockDownArgument{BodyPartType::Body}); },
         {"CatIdleState", "-", "-", "-", "-", "CatHitState", "-", "-", "-", "-", "-"}},
        {"CatPullState",
         [](M& m) { m.SetState<CatPullState>(); },
         {"CatIdleState", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"}},
        {"CatDragState",
         [](M& m) { m.SetState<CatDragState>(); },
         {"CatIdleState", "CatInteractionState", "-", "-", "-", "-", "-", "-", "-", "-", "-"}},
        {"CatDropState",
         [](M& m) { m.SetState<CatDropState>(CatDropArgument{CatDropDirection::Middle}); },
         {"CatIdleState", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"}},
        {"CatCustomizationState",
         [](M& m) { m.SetState<CatCustomizationState>(); },
         {"CatIdleState", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"}},
        {"CatFallState",
         [](M& m) { m.SetState<CatFallState>(CatFallArgument{engine::Vector3::zero}); },
         {"-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"}},
    };
    // Paired with the columns of next by index, so the order here must match the order listed in
    // Row. The size check in the loop finds a missing entry but not two swapped ones.
    const std::vector<std::pair<const char*, std::function<void(Cat&)>>> requests{
        {"reset", [](Cat& c) { c.StateChangeRequest(CatResetStateRequest{true}); }},
        {"interaction", [](Cat& c) { c.StateChangeRequest(CatInteractionRequest{}); }},
        {"finish movement", [](Cat& c) { c.StateChangeRequest(CatFinishMovementRequest{}); }},
        {"fall", [](Cat& c) { c.StateChangeRequest(CatFallRequest{engine::Vector3(2, 0, 0)}); }},
        {"fall subclass", [](Cat& c) { c.StateChangeRequest(WashingDropRequest{}); }},
        {"hit",
         [](Cat& c) {
             c.StateChangeRequest(CatHitRequest{BodyPartType::Head, false});
         }},
        {"movement", [](Cat& c) { c.StateChangeRequest(CatMovementRequest{}); }},
        {"petting", [](Cat& c) { c.StateChangeRequest(CatPettingRequest{}); }},
        {"pull", [](Cat& c) { c.StateChangeRequest(CatPullRequest{}); }},
        {"customization", [](Cat& c) { c.StateChangeRequest(CatCustomizationRequest{}); }},
        {"drag", [](Cat& c) { c.StateChangeRequest(CatDragRequest{}); }},
    };
    CatStateMachine& machine = scene.machine();
    for (const Row& row : table) {
        // Eleven requests need eleven entries; a shorter row would be read past its end below.
        ASSERT_EQ(row.next.size(), requests.size());
        for (std::size_t i = 0; i < requests.size(); ++i) {
            // Each of the 132 pairs starts from the same point. Going through idle runs the exit
            // of the state the last pair ended in; the drag body and the position are then put
            // back, since a fall could leave the body moving and the cat somewhere else.
            machine.SetState<CatIdleState>();
            scene.cat->DragRigidbody().SetIsKinematic(true);
            scene.cat->GetTransform().SetPosition(engine::Vector3::zero);
            row.enter(machine);
            // Checked before the request is sent: if the entry had already moved on to another
            // state, the result below would be about that state and not this row's.
            ASSERT_EQ(scene.State(), row.state);
            requests[i].second(*scene.cat);
            // CatPullState given a hit has "-", so the expected name is CatPullState itself.
            const std::string expected = std::string(row.next[i]) == "-" ? row.state : row.next[i];
            EXPECT_EQ(scene.State(), expected) << row.state << " given " << requests[i].first;
        }
    }
}

TEST_F(CatStateMachineTest, AForcedResetPlaysTheForcedIdleOnlyFromStatesThatPassTheFlag) {
    using M = CatStateMachine;
    // Interaction, finish movement and hit hand the request's flag on to idle, which then plays
    // FORCE_IDLE. Movement, petting and knockdown answer the same request with a plain idle, so
    // the flag is lost on the way.
    const std::vector<std::tuple<const char*, std::function<void(M&)>, CatAnimation>> cases{
        {"interaction", [](M& m) { m.SetState<CatInteractionState>(); }, CatAnimation::FORCE_IDLE},
        {"finish movement", [](M& m) { m.SetState<CatFinishMovementState>(); }, CatAnimation::FORCE_IDLE},
        {"hit",
         [](M& m) {
             m.SetState<CatHitState>(CatHitStateArgument{BodyPartType::Body, false});
         },
         CatAnimation::FORCE_IDLE},
        {"movement", [](M& m) { m.SetState<CatMovementState>(); }, CatAnimation::IDLE},
        {"petting", [](M& m) { m.SetState<CatPettingState>(); }, CatAnimation::IDLE},
        {"knockdown", [](M& m) { m.SetState<CatKnockdownState>(CatKnockDownArgument{BodyPartType::Head}); },
         CatAnimation::IDLE},
    };
    scene.Frames(2);  // the animator is handed over when the cat starts
    for (const auto& [name, enter, expected] : cases) {
        // No return to idle is needed between the cases, as each one ends there.
        enter(scene.machine());
        // SHOCK is neither of the two expected animations, so a reset that plays nothing cannot
        // pass by chance. The task is not awaited: the check reads which animation is current, not
        // whether it has finished.
        scene.animations().SetCatAnimation(CatAnimation::SHOCK).Forget();
        scene.cat->StateChangeRequest(CatResetStateRequest{true});
        EXPECT_EQ(scene.State(), "CatIdleState") << name;
        EXPECT_EQ(scene.animations().CurrentCatAnimation(), expected) << name;
    }
    // From idle a forced reset changes nothing.
    scene.animations().SetCatAnimation(CatAnimation::SHOCK).Forget();
    scene.cat->StateChangeRequest(CatResetStateRequest{true});
    // The state name alone would not tell an ignored reset from a re-entered idle. The animation
    // does, because entering idle would have replaced SHOCK.
    EXPECT_EQ(scene.animations().CurrentCatAnimation(), CatAnimation::SHOCK);
}

}  // namespace
}  // namespace game::Cat
