/*
 * Runs one bubble through growing, being shown and bursting. Show plays the grow animation when
 * _playShowAnimation is set, and Blow scales the view by a multiplier, reports through OnBlow and
 * sets that flag again. Setup should come before the first Show, since it supplies the size and
 * duration of the tweens. Both animations share _showTween, so each kills the tween it finds there
 * before starting its own.
 */
#include "game/Care/WashingZone/SoapBubble.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"

namespace game::WashingZone {

void SoapBubble::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_view));
    v(ENGINE_FIELD(_shapedRenderer));
    v(ENGINE_FIELD(_shapedMeshFilter));
    v(ENGINE_FIELD(_blowScaleMultiplier));
    v(ENGINE_FIELD(_blowDuration));
}

void SoapBubble::Awake() {
    _state = SoapBubbleState::Hidden;
    if (_view) {
        _view->GetGameObject().SetActive(false);
    }
    _playShowAnimation = true;
    _currentForm = CurrentForm::Default;
}

void SoapBubble::Show() {
    if (_playShowAnimation) {
        ShowAnimation().Forget();
    }
    _playShowAnimation = false;
    _state = SoapBubbleState::Shown;
}

engine::Task<> SoapBubble::ShowAnimation() {
    _showTween.Kill(true);
    if (!_view) {
        co_return;
    }
    // Scaled down before it is switched on, so the view does not appear at its old size for a
    // moment.
    _view->SetLocalScale(engine::Vector3(0.01f, 0.01f, 0.01f));
    _view->GetGameObject().SetActive(true);
    _showTween = engine::Tweens::Scale(*_view, _size, _showDuration);
    const engine::Tween tween = _showTween;
    co_await tween.WithCancellation(DestroyToken()).NoThrow();
    _showTween = engine::Tween();
}

engine::Task<> SoapBubble::Blow(bool newSoap) {
    if (_state == SoapBubbleState::Hidden) {
        co_return;
    }
    // Set before the wait, so a second Blow during the tween returns at once unless Show came in
    // between.
    _state = SoapBubbleState::Hidden;
    if (_view) {
        _showTween.Kill(true);
        _showTween = engine::Tweens::Scale(*_view, _size * _blowScaleMultiplier, _blowDuration)
                         .SetEase(engine::Ease::InSine);
        const engine::Tween tween = _showTween;
        const engine::WaitStatus status = co_await tween.WithCancellation(DestroyToken()).NoThrow();
        if (status == engine::WaitStatus::Canceled) {
            co_return;
        }
        // Show may have put its own tween here meanwhile; clearing that one would leave it out of
        // reach of a later Kill.
        if (_showTween.GetCore() == tween.GetCore()) {
            _showTween = engine::Tween();
        }
    }
    _onBlow.Raise(newSoap);
    // With a new soap the view stays on, as the region remains lathered.
    if (!newSoap && _view) {
        _view->GetGameObject().SetActive(false);
    }
    _playShowAnimation = true;
}

void SoapBubble::SetMesh(const std::string& mesh) {
    if (_shapedMeshFilter) {
        const auto& current = _shapedMeshFilter->SharedMesh();
        if (!current || current->Name() != mesh) {
            _shapedMeshFilter->SetMeshByName(mesh);
        }
    }
    // The first mesh after Awake switches the bubble to its shaped form and makes the next Show
    // grow it; later calls affect just the mesh.
    if (_currentForm != CurrentForm::Shape) {
        if (_shapedRenderer) {
            _shapedRenderer->SetEnabled(true);
        }
        _currentForm = CurrentForm::Shape;
        _playShowAnimation = true;
    }
}

void SoapBubble::SetMaterial(const engine::Color& color) {
    if (_shapedRenderer) {
        _shapedRenderer->GetMaterial().SetColor(color);
    }
}

void SoapBubble::Setup(float showDuration, float size) {
    _showDuration = showDuration;
    _size = engine::Vector3(size, size, size);
}

void SoapBubble::OnDestroy() {
    _showTween.Kill(true);
}

}  // namespace game::WashingZone

ENGINE_REGISTER_COMPONENT(game::WashingZone::SoapBubble);
