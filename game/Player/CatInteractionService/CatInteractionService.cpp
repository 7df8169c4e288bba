/*
 * Runs a cat interaction as one cancellable coroutine, from the state request through adverts,
 * blocked input and the interaction itself to the cleanup. Each run adds a Flow to a shared list,
 * through which CancelInteraction reaches it, and a shared counter keeps input blocked until the
 * last run lets go. Dispose marks the service, cancels the flows and then ends the lifetime, in
 * that order.
 */
#include "game/Player/CatInteractionService/CatInteractionService.h"

#include <algorithm>
#include <exception>
#include <functional>

#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/OperationCanceled.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatInteractionRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatResetStateRequest.h"
#include "game/Player/Cat/CatStateMachine/States/CatInteractionState.h"

namespace game::CatInteractionService {

engine::Task<> CatInteractionService::InteractAsync(Factory make, InteractionArguments arguments) {
    // The token is passed by value so that the coroutine's own frame holds it and can test it
    // after a wait without touching the service, which may be gone.
    return Run(std::move(make), std::move(arguments), _lifetime.Token());
}

engine::Task<> CatInteractionService::Run(Factory make, InteractionArguments arguments,
                                          engine::CancellationToken lifetime) {
    _catInteracted();
    Get<Cat::ICatStateMachine>()->RequestChangeState(Cat::CatInteractionRequest{});
    // The request gives no answer, so the resulting state tells whether it was accepted; a null
    // state also counts as refused.
    if (!dynamic_cast<Cat::CatInteractionState*>(Get<Cat::ICatStateMachine>()->CurrentState())) {
        co_return;
    }
    const auto flow = std::make_shared<Flow>();
    // Listed before the first wait, so that a cancel during the start advert already finds this
    // flow.
    _flows.push_back(flow);
    const engine::CancellationToken token = flow->source.Token();

    co_await Get<Core::Services::Ads::IAdsMonetizationService>()->TryShowInterstitial(START_PLACEMENT);
    if (lifetime.IsCancellationRequested()) {
        co_return;  // the service is gone
    }
    // NoThrow turns a cancellation into a status, as this wait lies outside the try block below.
    const engine::WaitStatus frame = co_await engine::EndOfFrame(token).NoThrow();
    if (lifetime.IsCancellationRequested()) {
        co_return;
    }
    if (frame == engine::WaitStatus::Canceled || token.IsCancellationRequested()) {
        // Cancelled before the interaction was made: the cat is let go.
        ResetCat();
        EndFlow(flow);
        co_await EndAdvert();
        co_return;
    }

    std::shared_ptr<ICatAnimatedInteraction> interaction;
    std::exception_ptr failure;
    bool cancelled = false;
    // Paired with ReleaseInput below, which every path that gets past the next lifetime check
    // runs.
    ++_blockingFlows;
    Get<InputRelated::IInputStateService>()->SetInputState(InputRelated::InputState::BLOCK);
    try {
        // Made inside the try, so a failure to build it gets the same cleanup; interaction is then
        // still null.
        interaction = make(*Get<engine::DiContainer>());
        co_await interaction->Start(arguments, token);
        switch (interaction->InteractionType()) {
            case AnimationInteractionType::Duration:
                co_await engine::Delay(interaction->Duration(), token);
                break;
            case AnimationInteractionType::WaitUntil: {
                const std::function<bool()> done = [interaction] { return interaction->WaitUntil(); };
                co_await engine::WaitUntil(done, token);
                break;
            }
        }
        co_await interaction->Finish(arguments, token);
    } catch (const engine::OperationCanceled&) {
        cancelled = true;
    } catch (...) {
        // Kept for later, so that the cat and input are restored before the failure leaves the
        // coroutine.
        failure = std::current_exception();
    }
    if (lifetime.IsCancellationRequested() && !cancelled && !failure) {
        co_return;  // finished after the service went away
    }
    // Without a made interaction there is nothing to cancel. If Cancel throws, the flow counts as
    // failed, yet the cleanup below still runs.
    if (cancelled && interaction) {
        try {
            interaction->Cancel(arguments);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (cancelled) {
        ReleaseInput();
        ResetCat();
    } else {
        ResetCat();
        ReleaseInput();
    }
    // Removed before the end advert, so RunningFlows no longer counts this flow and
    // CancelInteraction no longer reaches it while that advert shows.
    EndFlow(flow);
    if (failure) {
        try {
            // Rethrown here just to read its message for the log; the second rethrow fails the
            // returned task.
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            engine::Log::Exception(error, "CatInteractionService: the interaction failed");
        } catch (...) {
            engine::Log::Error("CatInteractionService: the interaction failed");
        }
        std::rethrow_exception(failure);
    }
    co_await EndAdvert();
}

engine::Task<bool> CatInteractionService::EndAdvert() {
    if (_disposing) {
        // Cancelled by the service's dispose: no advert while its scene goes (a show still waiting then
        // would hold this flow, and what it holds, for ever).
        return engine::Task<bool>::FromResult(false);
    }
    return Get<Core::Services::Ads::IAdsMonetizationService>()->TryShowInterstitial(END_PLACEMENT);
}

void CatInteractionService::EndFlow(const std::shared_ptr<Flow>& flow) {
    const auto found = std::find(_flows.begin(), _flows.end(), flow);
    if (found != _flows.end()) {
        _flows.erase(found);
    }
    // Disposed even if the flow was no longer in the list.
    flow->source.Dispose();
}

void CatInteractionService::ReleaseInput() {
    // With two blocking flows the first release takes 2 to 1 and leaves input blocked; the second
    // takes 1 to 0 and restores it. The first test keeps the count from going below zero.
    if (_blockingFlows > 0 && --_blockingFlows == 0) {
        Get<InputRelated::IInputStateService>()->SetInputState(InputRelated::InputState::INPUT);
    }
}

void CatInteractionService::ResetCat() {
    Get<Cat::ICatStateMachine>()->RequestChangeState(Cat::CatResetStateRequest(true));
}

void CatInteractionService::CancelInteraction() {
    // A copy, latest first: a cancelled flow leaves the list inside Cancel.
    const std::vector<std::shared_ptr<Flow>> flows(_flows.rbegin(), _flows.rend());
    for (const std::shared_ptr<Flow>& flow : flows) {
        // Cancel may resume the flow at once, and EndFlow then drops the list's pointer; the copy
        // keeps the Flow alive meanwhile.
        flow->source.Cancel();
    }
}

void CatInteractionService::Dispose() {
    // Set first, because cancelled flows can reach EndAdvert during the next call. The lifetime
    // ends last, so those flows do not take the early exits meant for a service that is gone.
    _disposing = true;
    CancelInteraction();
    _lifetime.End();
}

}  // namespace game::CatInteractionService
