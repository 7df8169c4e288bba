/*
 * Drives a pair of eyes through blend shapes: they follow the cat sideways, close when tapped and
 * open again out of the camera's sight. Start hooks up the tap at once, then waits for the cat
 * before it subscribes Step to the frame updates. Taps and Step meet in _isVisible: a tap clears
 * it, and the check at the end of Step sets it again. Closing and opening share one sequence, so
 * each kills the other before it starts.
 */
#include "game/Locations/Bath/Props/Ventilation.h"

#include <algorithm>

#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/rx/FrameStreams.h"
#include "engine/tween/Tweens.h"
#include "game/Player/CameraRelated/Services/SceneCameras.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"

namespace game::Locations::Bath::Props {

void Ventilation::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_clickable), engine::Required);
    v(ENGINE_FIELD(_skinnedMeshRenderer), engine::Required);
    v(ENGINE_FIELD(_eyesTransform), engine::Required);
}

void Ventilation::Start() {
    StartAsync().Forget();
}

// The click is hooked up before the wait, so the eyes can be closed before the cat exists.
// Reopening is checked from Step, so they stay closed at least until the cat has arrived.
engine::Task<> Ventilation::StartAsync() {
    if (auto* clickable = _clickable.Get()) {
        _click = clickable->OnClick().Add(this, &Ventilation::OnClick);
    }
    _camera = CameraRelated::Services::SceneCameras::Main(
        Get<engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>>().get());
    const engine::CancellationToken token = DestroyToken();
    Cat::Cat* cat = co_await Get<Cat::ISpawnCatService>()->GetCatAsync(token);
    // The component may have been destroyed during the wait, so the token is checked before any
    // member is touched.
    if (token.IsCancellationRequested() || !cat) {
        co_return;
    }
    _cat = cat;
    _disposable = engine::EveryUpdate(*this).Subscribe([this](engine::Unit) { Step(); });
}

void Ventilation::Step() {
    Cat::Cat* cat = _cat.Get();
    engine::SkinnedMeshRenderer* eyes = _skinnedMeshRenderer.Get();
    engine::Transform* eyesTransform = _eyesTransform.Get();
    if (cat && eyes && eyesTransform) {
        // Maps the cat's sideways distance, held between -1 and 1, to a weight from 0 to 100. A
        // distance of -1 gives 0, -0.5 gives 25, 0 gives 50, and 1 or more gives 100.
        const float d = cat->CatRootRigidbodyTransform().Position().x - eyesTransform->Position().x;
        eyes->SetBlendShapeWeight(EYES_MOVE_KEYSHAPE,
                                  d < -1.0f ? 0.0f : (std::min(d, 1.0f) + 1.0f) * 0.5f * 100.0f);
    }
    CheckReappear();
}

void Ventilation::OnClick() {
    if (!_isVisible) {
        return;
    }
    HideEyes();
    // Cleared as soon as the closing starts, not when it ends, so further taps are ignored during
    // the animation.
    _isVisible = false;
}

engine::Tween Ventilation::WeightTween(int index, float to, float duration) {
    // The lambdas hold their own Ref and not the component; once the renderer is gone they read 0
    // and write nothing.
    engine::Ref<engine::SkinnedMeshRenderer> eyes = _skinnedMeshRenderer;
    return engine::Tweens::To([eyes, index] { return eyes ? eyes->GetBlendShapeWeight(index) : 0.0f; },
                              [eyes, index](const float& weight) {
                                  if (eyes) {
                                      eyes->SetBlendShapeWeight(index, weight);
                                  }
                              },
                              to, duration);
}

void Ventilation::HideEyes() {
    if (!_skinnedMeshRenderer) {
        return;
    }
    _showHideSequence.Kill();
    // Squeezing takes 0.1 s and closing follows it for 0.3 s, so the eyes are shut after 0.4 s.
    _showHideSequence = engine::Tweens::Sequence();
    _showHideSequence.Append(
        WeightTween(EYES_SCALE_KEYSHAPE, 100.0f, SQUEEZE_DURATION).SetEase(engine::Ease::OutCubic));
    _showHideSequence.Append(WeightTween(EYES_SHOW_HIDE_KEYSHAPE, 100.0f, CLOSE_DURATION));
    _showHideSequence.SetLink(GetGameObject());
}

void Ventilation::ShowEyes() {
    engine::SkinnedMeshRenderer* eyes = _skinnedMeshRenderer.Get();
    if (!eyes) {
        return;
    }
    // The squeeze is undone in one go, as this happens out of view; only the opening is animated.
    eyes->SetBlendShapeWeight(EYES_SCALE_KEYSHAPE, 0.0f);
    _showHideSequence.Kill();
    _showHideSequence = engine::Tweens::Sequence();
    _showHideSequence.Append(WeightTween(EYES_SHOW_HIDE_KEYSHAPE, 0.0f, OPEN_DURATION));
    _showHideSequence.SetLink(GetGameObject());
}

void Ventilation::CheckReappear() {
    if (_isVisible) {
        return;
    }
    engine::Camera* camera = _camera.Get();
    engine::Transform* eyesTransform = _eyesTransform.Get();
    if (!camera || !eyesTransform) {
        return;
    }
    const engine::Vector3 viewport = camera->WorldToViewportPoint(eyesTransform->Position());
    // The view spans 0 to 1 on both axes, and leaving it on one is enough: (1.2, 0.5) opens the
    // eyes, (0.5, 0.5) keeps them closed.
    if (viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f) {
        ShowEyes();
        _isVisible = true;
    }
}

void Ventilation::OnDestroy() {
    _showHideSequence.Kill();
    // The frame subscription calls into this object, so it has to end here. Resetting the pointer
    // also makes FollowsCat false.
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
    if (auto* clickable = _clickable.Get()) {
        clickable->OnClick().Remove(_click);
    }
}

}  // namespace game::Locations::Bath::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Props::Ventilation);
