/*
 * Watches the cat's state and animator late in each frame and blends its head and eye constraints
 * when the wish to look at the camera changes.
 */
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/tween/Sequence.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"

namespace engine {
class Animator;
class MultiAimConstraint;
class Transform;
}  // namespace engine

namespace game::Cat {

class Cat;

// Turns the cat's head and eyes toward the camera while it stands in its plain idle pose.
class CatEyesController final
    : public engine::Uses<engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>,
                          ISpawnCatService>,
      public engine::Component {
    ENGINE_COMPONENT(CatEyesController)

public:
    static constexpr float ANIMATION_DURATION = 0.4f;
    static constexpr float MAX_EYES_WEIGHT = 1.0f;
    // The head follows only in part, while the eyes take the full weight.
    static constexpr float MAX_HEAD_WEIGHT = 0.6f;

    // Without a scene environment the main camera is used.

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(CatEyesController);

private:
    void Tick();
    // True only when the cat is in CatIdleState and the animator's layer 0 plays Idle.
    bool ShouldLookAtCamera() const;
    void AnimateWeights(bool look);

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Transform> _eyesTargetTranasform;
    engine::Ref<engine::MultiAimConstraint> _leftEyeMultiAimConstraint;
    engine::Ref<engine::MultiAimConstraint> _rightEyeMultiAimConstraint;
    engine::Ref<engine::MultiAimConstraint> _headMultiAimConstraint;
    // Empty when no camera was found; the target then stays put, but the weights still blend.
    engine::Ref<engine::Transform> _cameraTranasform;
    std::shared_ptr<engine::IDisposable> _disposable;
    engine::Ref<Cat> _cat;
    int _idleHash = 0;
    // The last decision; starting as false, it makes the first true answer start a blend.
    bool _prevShouldLookAtCamera = false;
    engine::Sequence _sequence;
};

}  // namespace game::Cat
