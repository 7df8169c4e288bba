/*
 * Animates the object's local scale in two stages that share one stored resting scale. OnEnable
 * stores that scale and starts the growth, whose completion builds the pulse. OnDisable stops
 * whichever stage is running.
 */
#include "game/Hud/UI/Root/Screens/CustomizationScreen/CustomizationButtonScaler.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game::UI::Root::Screens {

void CustomizationButtonScaler::OnEnable() {
    // Ends what an earlier run left, so that two animations don't drive one scale.
    Kill();
    engine::Transform& transform = GetTransform();
    // Must be read before the next line overwrites the scale, or the resting size is lost.
    _startScale = transform.LocalScale();
    transform.SetLocalScale(engine::Vector3{1, 1, 1} * 0.01f);
    _tween =
        engine::Tweens::Scale(transform, _startScale, START_SCALE_DURATION).SetEase(engine::Ease::OutBack);
    _tween.SetLink(*this);
    _tween.OnComplete([this] {
        engine::Transform& target = GetTransform();
        _sequence = engine::Tweens::Sequence();
        _sequence.SetLink(*this);
        _sequence.Append(engine::Tweens::Scale(target, _startScale * SCALE_COEFFICIENT, PULSATION_DURATION)
                             .SetEase(engine::Ease::Linear));
        _sequence.Append(
            engine::Tweens::Scale(target, _startScale, PULSATION_DURATION).SetEase(engine::Ease::Linear));
        // Each pass ends at the scale it began with (1 to 0.96 to 1), so restarting shows no jump.
        _sequence.SetLoops(-1, engine::LoopType::Restart);
    });
}

void CustomizationButtonScaler::OnDisable() {
    // Back to the resting scale, so that the next enabling starts from it and not from mid-tween.
    if (_tween.IsActive() || _sequence.IsActive()) {
        Kill();
        GetTransform().SetLocalScale(_startScale);
    }
}

void CustomizationButtonScaler::Kill() {
    _tween.Kill();
    _sequence.Kill();
}

}  // namespace game::UI::Root::Screens

ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::CustomizationButtonScaler);
