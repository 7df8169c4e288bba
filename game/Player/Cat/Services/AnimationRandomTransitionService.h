#pragma once

#include <optional>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/ILateDisposable.h"
#include "game/Player/Cat/Services/IAnimationRandomTransitionService.h"

namespace game::Cat {

// One idle-action loop at a time: waits a random number of base-idle loops, fires the trigger, waits for
// the action, and again, until stopped.
class AnimationRandomTransitionService final : public IAnimationRandomTransitionService,
                                               public engine::ILateDisposable {
    ENGINE_TYPE_NAME(AnimationRandomTransitionService)

public:
    ~AnimationRandomTransitionService() override;

    void SetCatAnimator(engine::Animator& animator) override;
    void PlayIdleAction(const AnimationRandomArgs& args) override;
    void StopIdleAction() override;
    void LateDispose() override { StopIdleAction(); }

    bool IsPlaying() const { return _cts.has_value(); }

private:
    engine::Task<> Loop(AnimationRandomArgs args, engine::CancellationToken token);
    void FireTrigger(int triggerHash);

    engine::Ref<engine::Animator> _animator;
    std::optional<engine::CancellationTokenSource> _cts;
};

}  // namespace game::Cat
