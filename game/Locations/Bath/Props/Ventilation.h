#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/tween/Sequence.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"

namespace engine {
class Camera;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace game::Cat {
class Cat;
}

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Bath::Props {

// The eyes in the ventilation grille: they look sideways toward the cat every frame (once the cat exists);
// a tap squeezes and closes them, and they open again only once the grille has left the camera's view.
class Ventilation final
    : public engine::Component,
      public engine::Uses<Cat::ISpawnCatService,
                          engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>> {
public:
    ENGINE_COMPONENT(Ventilation)
    ENGINE_FIELDS(Ventilation);

    static constexpr int EYES_MOVE_KEYSHAPE = 0;
    static constexpr int EYES_SHOW_HIDE_KEYSHAPE = 1;
    static constexpr int EYES_SCALE_KEYSHAPE = 2;
    static constexpr float SQUEEZE_DURATION = 0.1f;
    static constexpr float CLOSE_DURATION = 0.3f;
    static constexpr float OPEN_DURATION = 0.5f;

    void OnClick();
    // One frame: the sideways look, then the check for coming back.
    void Step();
    bool IsVisible() const noexcept { return _isVisible; }
    bool FollowsCat() const noexcept { return static_cast<bool>(_disposable); }

    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<> StartAsync();
    void HideEyes();
    void ShowEyes();
    void CheckReappear();
    engine::Tween WeightTween(int index, float to, float duration);

    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickable;
    engine::Ref<engine::SkinnedMeshRenderer> _skinnedMeshRenderer;
    engine::Ref<engine::Transform> _eyesTransform;
    bool _isVisible = true;
    engine::Ref<Cat::Cat> _cat;
    engine::Sequence _showHideSequence;
    engine::Ref<engine::Camera> _camera;
    std::shared_ptr<engine::IDisposable> _disposable;
    engine::EventHandle _click;
};

}  // namespace game::Locations::Bath::Props
