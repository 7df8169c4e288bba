#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/Uses.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"

namespace game::GameLocations {
class ILocationService;
}

namespace game::Cat {

class Cat;
class ISpawnCatService;

// Maps each CatAnimation to its animator trigger, refuses what the cat's state or the block flag forbids,
// keeps the value played last so that it is not triggered twice, and frees timed values after their
// fixed duration.
class CatAnimationService final : public engine::Uses<GameLocations::ILocationService, ISpawnCatService>,
                                  public ICatAnimationService,
                                  public engine::IInitializable,
                                  public engine::ILateDisposable {
    ENGINE_TYPE_NAME(CatAnimationService)

public:
    static constexpr float STRETCH_DAMP_TIME = 0.3f;

    CatAnimationService();
    ~CatAnimationService() override;

    void Initialize() override;
    void LateDispose() override;

    const engine::IReadOnlyReactiveProperty<bool>& IsBlockSetAnimation() const override {
        return _isBlockSetAnimation.AsReadOnly();
    }
    void SetCatAnimator(engine::Animator& animator) override;
    engine::Task<> SetCatAnimation(CatAnimation animation, bool isMovementAnimation = false) override;
    void SetCatBodyAnimation(BodyPartType bodyPartType) override;
    void SetMoveSpeed(float speed) override;
    void SetCartMoveSpeed(float speed) override;
    void SetCartDirection(float direction) override;
    void SetJumpDirection(float direction) override;
    void SetJumpTrick(int trick) override;
    void SetMoveDirection(bool isRight) override;
    void SetStopVariant(int variant) override;
    void SetStopFromRun(bool stopFromRun) override;
    void SetCatStretch(float x, float y) override;
    void ResetTrigger(CatAnimation animation) override;
    void SetBlockState(bool value) override;

    // A random explosion reaction, never the same twice in a row.
    void PlayRandomExplosionAnimation();

    CatAnimation CurrentCatAnimation() const { return _currentCatAnimation; }
    // The trigger name of a value.
    static const char* TriggerName(CatAnimation animation);
    // The fixed duration of a value in seconds, 0 when it has none.
    static float Duration(CatAnimation animation);

private:
    engine::Task<> WaitForCat(engine::CancellationToken token);
    engine::Task<> ReleaseAfter(float seconds);
    bool CatIsWalking() const;

    engine::Ref<engine::Animator> _animator;
    CatAnimation _currentCatAnimation = CatAnimation::IDLE;
    engine::Ref<Cat> _cat;
    engine::CompositeDisposable _disposables;
    std::unordered_map<CatAnimation, int> _animations;
    std::unordered_map<BodyPartType, CatAnimation> _animationsBody;
    std::unordered_map<CatAnimation, float> _durationAnimations;
    std::vector<CatAnimation> _explosionAnimations;
    int _lastExplosionAnimationIndex = 0;
    int _lastBodyTrigger = -1;
    engine::ReactiveProperty<bool> _isBlockSetAnimation{false};
    engine::Lifetime _lifetime;
};

}  // namespace game::Cat
