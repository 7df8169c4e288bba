#pragma once

#include <memory>
#include <vector>

#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Lifetime.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Uses.h"
#include "game/Core/Services/Ads/IAdsMonetizationService.h"
#include "game/Player/Cat/CatStateMachine/ICatStateMachine.h"
#include "game/Player/CatInteractionService/ICatInteractionService.h"
#include "game/Player/InputRelated/IInputStateService.h"

namespace game::CatInteractionService {

// One flow per InteractAsync: CatInteracted; the cat's interaction request (a cat that refuses it ends
// the flow, input untouched, no advert); the interstitial "catInteractionStart"; the end of the frame;
// the interaction made through the container; input BLOCK; Start, the wait of its kind, Finish; the cat
// force-reset and input back; the interstitial "catInteractionEnd" (also after a cancellation).
//
// Each flow has its own cancellation source from its first step, so a cancel during the start advert
// or the frame wait ends that flow (the cat is reset, no interaction is made). CancelInteraction cancels
// every running flow, latest first; input returns when the last blocking flow ends. However the
// interaction part ends (a failure of Start, the wait or Finish, or a throwing Cancel), input comes
// back and the cat is force-reset; the failure is then logged and fails the returned task, without the
// end advert. The flows that Dispose cancels end without the end advert (the scene is going).
class CatInteractionService final
    : public engine::Uses<engine::DiContainer, InputRelated::IInputStateService, Cat::ICatStateMachine,
                          Core::Services::Ads::IAdsMonetizationService>,
      public ICatInteractionService,
      public engine::IDisposable {
    ENGINE_TYPE_NAME(CatInteractionService)

public:
    static constexpr const char* START_PLACEMENT = "catInteractionStart";
    static constexpr const char* END_PLACEMENT = "catInteractionEnd";

    engine::Event<>& CatInteracted() override { return _catInteracted; }
    using ICatInteractionService::InteractAsync;
    engine::Task<> InteractAsync(Factory make, InteractionArguments arguments) override;
    void CancelInteraction() override;
    // Cancels every flow.
    void Dispose() override;

    std::size_t RunningFlows() const noexcept { return _flows.size(); }

private:
    struct Flow {
        engine::CancellationTokenSource source;
    };
    engine::Task<> Run(Factory make, InteractionArguments arguments, engine::CancellationToken lifetime);
    void EndFlow(const std::shared_ptr<Flow>& flow);
    void ReleaseInput();
    void ResetCat();
    engine::Task<bool> EndAdvert();

    engine::Event<> _catInteracted;
    // The running flows, oldest first.
    std::vector<std::shared_ptr<Flow>> _flows;
    int _blockingFlows = 0;
    bool _disposing = false;
    engine::Lifetime _lifetime;  // ended by Dispose, after the flows were cancelled
};

}  // namespace game::CatInteractionService
