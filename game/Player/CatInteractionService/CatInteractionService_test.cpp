/*
 * Drives the interaction service through simulated frames and seconds and checks the order of
 * adverts, input, cat state and interaction calls. A shared Script sets how the recording
 * interaction behaves and collects what it saw, while FakeAds logs placements and can hold the
 * start advert open. The fixture joins these to a cat test scene, and the tests go through normal
 * runs, cancels at each wait, failures, overlapping runs, disposal and a refused request.
 */
#include "game/Player/CatInteractionService/CatInteractionService.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Wait.h"
#include "engine/core/LogCapture.h"
#include "engine/di/Uses.h"
#include "game/Player/Cat/Testing/CatTestScene.h"
#include "game/Player/CatInteractionService/CatInteractionInstaller.h"
#include "game/Player/CatInteractionService/Interactions/NegativeFeedbackInteraction.h"
#include "game/Player/InputRelated/InputStateService.h"

namespace game::CatInteractionService {
namespace {

// The adverts asked for; the start advert can be held open.
class FakeAds final : public Core::Services::Ads::IAdsMonetizationService {
public:
    void Bootstrap() override {}
    bool IsAdsEnabled() const override { return true; }
    bool IsBannerActive() const override { return false; }
    void SetAdsEnabled(bool) override {}
    void DisableAdsTemp(double) override {}
    void HideBanner() override {}
    void ShowBanner() override {}
    engine::Task<bool> TryShowRewarded(std::string_view) override {
        return engine::Task<bool>::FromResult(false);
    }
    // Answers at once with false unless the start advert is held, so by default the flow goes
    // straight on to its end-of-frame wait.
    engine::Task<bool> TryShowInterstitial(std::string_view placement) override {
        Placements.emplace_back(placement);
        if (Hold && placement == CatInteractionService::START_PLACEMENT) {
            // A fresh source for each held advert; the flow stays parked until the test sets its
            // result.
            Held.emplace();
            return Held->GetTask();
        }
        return engine::Task<bool>::FromResult(false);
    }
    std::vector<std::string> Placements;
    bool Hold = false;
    std::optional<engine::TaskCompletionSource<bool>> Held;
};

// How the recording interaction behaves, and what it saw.
struct Script {
    // The defaults describe a one-second Duration interaction whose Start and Finish take no time.
    // Tests change fields before or even during a run, as the interaction reads them on each call.
    AnimationInteractionType Kind = AnimationInteractionType::Duration;
    float Seconds = 1;
    bool Done = false;
    float StartSeconds = 0;   // Start waits this long (watching the token) when positive
    float FinishSeconds = 0;  // Finish likewise
    bool ThrowOnStart = false;
    bool ThrowOnCancel = false;
    std::vector<std::string> Calls;
    // Taken inside Start, which proves that the block comes before the interaction begins and not
    // merely at some point in the run.
    std::string InputAtStart;
    int Made = 0;
    std::vector<int> Cancelled;  // by order of making
};

class RecordingInteraction final : public engine::Uses<Script, InputRelated::IInputStateService>,
                                   public ICatAnimatedInteraction {
public:
    // The ids count from 1 in order of making. _script is declared before _id and so is ready when
    // _id is computed from it.
    RecordingInteraction()
        : _script(Get<Script>()), _input(Get<InputRelated::IInputStateService>()), _id(++_script->Made) {}

    float Duration() const override { return _script->Seconds; }
    bool WaitUntil() const override { return _script->Done; }
    AnimationInteractionType InteractionType() const override { return _script->Kind; }
    engine::Task<> Start(const InteractionArguments&, engine::CancellationToken token) override {
        _script->Calls.push_back("Start");
        _script->InputAtStart =
            _input->CurrentInputState().Value() == InputRelated::InputState::BLOCK ? "BLOCK" : "INPUT";
        // Thrown after the call and input are recorded, so a failing run still shows that Start
        // was reached.
        if (_script->ThrowOnStart) {
            throw std::runtime_error("the ride is broken");
        }
        co_await Wait(_script->StartSeconds, token);
    }
    engine::Task<> Finish(const InteractionArguments&, engine::CancellationToken token) override {
        _script->Calls.push_back("Finish");
        co_await Wait(_script->FinishSeconds, token);
    }
    void Cancel(const InteractionArguments&) override {
        _script->Calls.push_back("Cancel");
        // Recorded before the possible throw, so the order of cancels is kept even when Cancel
        // fails.
        _script->Cancelled.push_back(_id);
        if (_script->ThrowOnCancel) {
            throw std::runtime_error("cannot cancel");
        }
    }

private:
    static engine::Task<> Wait(float seconds, engine::CancellationToken token) {
        // Zero seconds must not wait at all, otherwise Start and Finish would cost extra frames
        // and shift the timings the tests check.
        if (seconds > 0) {
            co_await engine::Delay(seconds, token);
        }
    }
    std::shared_ptr<Script> _script;
    std::shared_ptr<InputRelated::IInputStateService> _input;
    int _id;
};

class CatInteractionServiceTest : public ::testing::Test {
protected:
    // The fake adverts and the script are bound before the service is resolved, since the service
    // and the interactions it makes draw on this container.
    CatInteractionServiceTest() {
        _container->Bind<Core::Services::Ads::IAdsMonetizationService>().FromInstance(_ads);
        _container->BindInstance(_script);
        _container->Install<CatInteractionInstaller>();
        _container->Start();
        _service = _container->Resolve<CatInteractionService>();
        _service->CatInteracted().Add([this] { ++_interacted; });
    }
    // Reads the state from the scene's own container, so it still works after a test disposes the
    // child container.
    std::string Input() {
        return _cat.container->Resolve<InputRelated::IInputStateService>()->CurrentInputState().Value() ==
                       InputRelated::InputState::BLOCK
                   ? "BLOCK"
                   : "INPUT";
    }
    engine::Task<> Interact() { return _service->InteractAsync<RecordingInteraction>(); }

    engine::LogCapture _log;
    Cat::Testing::CatTestScene _cat;
    // A child of the cat's container: disposing it takes the service away but leaves the cat and
    // input state to be checked.
    std::shared_ptr<engine::DiContainer> _container = _cat.container->CreateChild();
    std::shared_ptr<FakeAds> _ads = std::make_shared<FakeAds>();
    std::shared_ptr<Script> _script = std::make_shared<Script>();
    // Filled in the constructor body, after the container has been set up.
    std::shared_ptr<CatInteractionService> _service;
    int _interacted = 0;
};

// The plain run from start to end, with the default Script: Start, a one-second wait, then Finish.
TEST_F(CatInteractionServiceTest, ADurationInteractionRunsBetweenTwoAdvertsWithInputBlocked) {
    engine::Task<> flow = Interact();
    EXPECT_EQ(_interacted, 1);
    EXPECT_EQ(_cat.State(), "CatInteractionState");
    EXPECT_EQ(_ads->Placements, std::vector<std::string>{"catInteractionStart"});
    EXPECT_TRUE(_script->Calls.empty());  // not before the end of the frame
    _cat.Frame();
    EXPECT_EQ(_script->Calls, std::vector<std::string>{"Start"});
    EXPECT_EQ(_script->InputAtStart, "BLOCK");
    // 0.9 s is short of the one-second duration; the next 0.2 s brings it to 1.1 s, past the end,
    // so Finish runs.
    _cat.Seconds(0.9f);
    EXPECT_EQ(_script->Calls, std::vector<std::string>{"Start"});
    _cat.Seconds(0.2f);
    EXPECT_EQ(_script->Calls, (std::vector<std::string>{"Start", "Finish"}));
    EXPECT_TRUE(flow.IsCompletedSuccessfully());
    EXPECT_EQ(Input(), "INPUT");
    EXPECT_EQ(_cat.State(), "CatIdleState");
    EXPECT_EQ(_ads->Placements, (std::vector<std::string>{"catInteractionStart", "catInteractionEnd"}));
    EXPECT_EQ(_service->RunningFlows(), 0u);
    _service->CancelInteraction();  // nothing runs: nothing happens
}

// Ten seconds pass without a Finish although Seconds is 1, which shows that a WaitUntil
// interaction ignores its duration.
TEST_F(CatInteractionServiceTest, AWaitUntilInteractionWaitsForItsFlag) {
    _script->Kind = AnimationInteractionType::WaitUntil;
    engine::Task<> flow = Interact();
    _cat.Seconds(10);
    EXPECT_EQ(_script->Calls, std::vector<std::string>{"Start"});
    _script->Done = true;
    _cat.Frames(2);
    EXPECT_EQ(_script->Calls, (std::vector<std::string>{"Start", "Finish"}));
    EXPECT_TRUE(flow.IsCompletedSuccessfully());
}

// Each case parks the flow at a different wait and cancels it there. Cancel is expected on the
// interaction only if it was made, and the cat, the input and the end advert are expected in every
// case.
TEST_F(CatInteractionServiceTest, ACancelAtEachAwaitEndsTheFlowAndHandsBackTheCatAndTheInput) {
    struct Case {
        std::string at;
        std::vector<std::string> calls;
        std::string inputWhenCancelled;
    };
    // Input is still open in the first two cases because the block is set just before the
    // interaction is made.
    for (const Case& c : std::vector<Case>{
             {"start advert", {}, "INPUT"},
             {"end of frame", {}, "INPUT"},
             {"Start", {"Start", "Cancel"}, "BLOCK"},
             {"wait", {"Start", "Cancel"}, "BLOCK"},
             {"Finish", {"Start", "Finish", "Cancel"}, "BLOCK"},
         }) {
        SCOPED_TRACE(c.at);
        _script->Calls.clear();
        _ads->Placements.clear();
        _ads->Hold = c.at == "start advert";
        _script->StartSeconds = c.at == "Start" ? 1.0f : 0.0f;
        _script->FinishSeconds = c.at == "Finish" ? 1.0f : 0.0f;
        _script->Seconds = 1;
        engine::Task<> flow = Interact();
        // Half a second lies within the one-second Start or, with a Start of no length, within the
        // one-second wait. For Finish, 1.5 s covers the whole wait and half of Finish. The other
        // cases run no frame before the cancel.
        if (c.at == "Start" || c.at == "wait") {
            _cat.Seconds(0.5f);
        } else if (c.at == "Finish") {
            _cat.Seconds(1.5f);
        }
        EXPECT_EQ(Input(), c.inputWhenCancelled);
        _service->CancelInteraction();
        // A cancel does not close a held advert, so the flow notices it only once the advert
        // answers. Clearing Held keeps later cases from answering a stale source.
        if (_ads->Held) {
            _ads->Held->TrySetResult(false);
            _ads->Held.reset();
        }
        _cat.Frames(2);
        EXPECT_EQ(_script->Calls, c.calls);
        EXPECT_TRUE(flow.IsCompletedSuccessfully());
        EXPECT_EQ(Input(), "INPUT");
        EXPECT_EQ(_cat.State(), "CatIdleState");
        EXPECT_EQ(_ads->Placements, (std::vector<std::string>{"catInteractionStart", "catInteractionEnd"}));
        EXPECT_EQ(_service->RunningFlows(), 0u);
    }
}

// Covers a failure on the way in and one during cancellation. Both must restore the input and the
// cat, log the message, skip the end advert and surface the error through the task.
TEST_F(CatInteractionServiceTest, AFailingStartOrCancelGivesBackInputAndCatAndFailsTheFlow) {
    for (bool cancelThrows : {false, true}) {
        SCOPED_TRACE(cancelThrows ? "Cancel throws" : "Start throws");
        _script->Calls.clear();
        _ads->Placements.clear();
        _script->ThrowOnStart = !cancelThrows;
        _script->ThrowOnCancel = cancelThrows;
        // WaitUntil with Done left false keeps the second case parked in its wait, so that the
        // cancel has something to interrupt.
        _script->Kind =
            cancelThrows ? AnimationInteractionType::WaitUntil : AnimationInteractionType::Duration;
        engine::Task<> flow = Interact();
        _cat.Frames(2);
        if (cancelThrows) {
            _service->CancelInteraction();
        }
        // No frame runs between the cancel and this check, so the cancelled flow must have gone
        // through its cleanup inside CancelInteraction.
        EXPECT_TRUE(flow.IsFaulted());
        EXPECT_EQ(Input(), "INPUT");
        EXPECT_EQ(_cat.State(), "CatIdleState");
        EXPECT_EQ(_ads->Placements, std::vector<std::string>{"catInteractionStart"});
        EXPECT_TRUE(_log.Contains(cancelThrows ? "cannot cancel" : "the ride is broken"));
        EXPECT_EQ(_service->RunningFlows(), 0u);
        EXPECT_THROW(flow.Result(), std::runtime_error);
    }
}

// Two flows share the cat and the input. The first half lets both finish, the second cancels both
// and checks the order.
TEST_F(CatInteractionServiceTest, OverlappingFlowsAreAllCancelledAndInputReturnsWithTheLast) {
    _script->Kind = AnimationInteractionType::WaitUntil;
    engine::Task<> first = Interact();
    _cat.Frame();
    // A second, shorter one (the cat ignores a further request in its interaction state).
    engine::Task<> second = Interact();
    _cat.Frames(2);
    EXPECT_EQ(_service->RunningFlows(), 2u);
    _script->Done = true;  // both may finish now: the input waits for the last
    _cat.Frames(2);
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(Input(), "INPUT");

    _script->Done = false;
    _script->Calls.clear();
    // The two runs above took ids 1 and 2, so these interactions are 3 and 4, and cancelling the
    // latest first records 4 and then 3.
    std::vector<engine::Task<>> flows{Interact(), Interact()};
    _cat.Frames(2);
    EXPECT_EQ(Input(), "BLOCK");
    _service->CancelInteraction();
    _cat.Frame();
    EXPECT_EQ(_script->Calls, (std::vector<std::string>{"Start", "Start", "Cancel", "Cancel"}));
    EXPECT_EQ(_script->Cancelled, (std::vector<int>{4, 3}));  // the latest first
    EXPECT_TRUE(flows[0].IsCompletedSuccessfully());
    EXPECT_TRUE(flows[1].IsCompletedSuccessfully());
    EXPECT_EQ(Input(), "INPUT");
    EXPECT_EQ(_service->RunningFlows(), 0u);
}

// Disposes the container with two flows at different stages.
TEST_F(CatInteractionServiceTest, ADisposeCancelsEveryFlowWithoutTheEndAdvert) {
    // One flow in its wait, one still before the end of the frame; an end advert asked for here would be
    // shown while the scene goes, and a show never answered then would hold its flow for ever.
    _script->Kind = AnimationInteractionType::WaitUntil;
    engine::Task<> running = Interact();
    _cat.Frames(2);
    engine::Task<> starting = Interact();
    // Both flows must end within this call, as no frame is run before the checks.
    _container->Dispose();
    EXPECT_TRUE(running.IsCompletedSuccessfully());
    EXPECT_TRUE(starting.IsCompletedSuccessfully());
    // The single Start and Cancel belong to the running flow; the other was stopped before its
    // interaction was made.
    EXPECT_EQ(_script->Calls, (std::vector<std::string>{"Start", "Cancel"}));
    // One start advert for each flow, and no end advert for either.
    EXPECT_EQ(_ads->Placements, (std::vector<std::string>{"catInteractionStart", "catInteractionStart"}));
    EXPECT_EQ(Input(), "INPUT");
    EXPECT_EQ(_cat.State(), "CatIdleState");
}

// Uses a real interaction in place of the recording one, to check its length and animation through
// the whole service.
TEST_F(CatInteractionServiceTest, TheRefusalShakeBlocksInputFor0_667Seconds) {
    engine::Task<> flow = _service->InteractAsync<Interactions::NegativeFeedbackInteraction>();
    _cat.Frame();
    EXPECT_EQ(_cat.animations().CurrentCatAnimation(), Cat::CatAnimation::NEGATIVE_FEEDBACK);
    // 0.6 s is still inside the 0.667 s shake, and 0.1 s more makes 0.7 s, just past it.
    _cat.Seconds(0.6f);
    EXPECT_EQ(Input(), "BLOCK");
    _cat.Seconds(0.1f);
    EXPECT_EQ(Input(), "INPUT");
    EXPECT_TRUE(flow.IsCompletedSuccessfully());
    EXPECT_EQ(_cat.State(), "CatIdleState");
    EXPECT_EQ(_ads->Placements, (std::vector<std::string>{"catInteractionStart", "catInteractionEnd"}));
}

// A cat machine whose state refuses every request.
class RefusingMachine final : public Cat::ICatStateMachine {
public:
    // A null state never casts to CatInteractionState, so the service takes every request as
    // refused.
    Cat::CatState* CurrentState() const override { return nullptr; }
    Cat::Cat* GetCat() const override { return nullptr; }
    void Start(Cat::Cat&) override {}
    void RequestChangeState(const Cat::IStateChangeRequest&) override { ++Requests; }
    engine::Event<const Cat::StateChangeData&>& OnStateChanged() override { return Changed; }
    engine::Event<const Cat::StateChangeData&> Changed;
    int Requests = 0;
};

// CatInteracted still fires, since the service raises it before asking the cat.
TEST(CatInteractionServiceRefusalTest, ARefusedCatStateEndsTheFlowWithoutAdvertsOrInputChange) {
    engine::Runtime runtime;
    auto ads = std::make_shared<FakeAds>();
    auto input = std::make_shared<InputRelated::InputStateService>();
    auto machine = std::make_shared<RefusingMachine>();
    // The container is empty because a refused flow must end before it makes anything.
    CatInteractionService service = engine::ConstructWith<CatInteractionService>(
        std::make_shared<engine::DiContainer>(), input, machine, ads);
    int interacted = 0;
    service.CatInteracted().Add([&] { ++interacted; });
    // Blocked beforehand, so that an unwanted release would show up as INPUT at the end.
    input->SetInputState(InputRelated::InputState::BLOCK);
    engine::Task<> flow = service.InteractAsync<Interactions::NegativeFeedbackInteraction>();
    EXPECT_TRUE(flow.IsCompletedSuccessfully());
    EXPECT_EQ(interacted, 1);
    EXPECT_EQ(machine->Requests, 1);
    EXPECT_TRUE(ads->Placements.empty());
    EXPECT_EQ(input->CurrentInputState().Value(), InputRelated::InputState::BLOCK);
}

}  // namespace
}  // namespace game::CatInteractionService
