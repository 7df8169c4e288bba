/*
 * Pointer events set the held flag and start a scale tween, while the frame subscription made in
 * Start turns the flag into repeated onClick calls. Start also records the resting scale; press
 * and release both aim at values derived from it, so quick repeated presses never shrink the
 * button further.
 */
#include "game/Hud/UI/Components/HoldableButton/HoldableButton.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/rx/FrameStreams.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace game::UI::Components {

void HoldableButton::Start() {
    _startScale = GetTransform().LocalScale();
    _disposable = engine::EveryUpdate(*this).Subscribe([this] { OnFrame(); });
}

void HoldableButton::OnDestroy() {
    _tween.Kill();
    // Moving the handle out empties the member before Dispose runs, so a second call finds nothing
    // to dispose.
    if (std::shared_ptr<engine::IDisposable> disposable = std::move(_disposable)) {
        disposable->Dispose();
    }
}

void HoldableButton::ScaleTo(const engine::Vector3& scale) {
    // Ends the previous tween first, so that two tweens never write the scale together.
    _tween.Kill();
    _tween = engine::Tweens::Scale(GetTransform(), scale, SCALE_DURATION).SetEase(engine::Ease::InOutCubic);
}

void HoldableButton::OnPointerDown(engine::ui::PointerEventData& /*eventData*/) {
    ScaleTo(_startScale * 0.8f);
    _isPointerDown = true;
    if (onClick) {
        onClick();
    }
    _elapsedTime = 0.0f;
}

void HoldableButton::OnPointerUp(engine::ui::PointerEventData& /*eventData*/) {
    ScaleTo(_startScale);
    _isPointerDown = false;
    if (onRelease) {
        onRelease();
    }
}

void HoldableButton::OnFrame() {
    if (!_isPointerDown) {
        return;
    }
    _elapsedTime += engine::Time::DeltaTime();
    if (_elapsedTime > DETECT_CLICK_EVERY) {
        if (onClick) {
            onClick();
        }
        _elapsedTime = 0.0f;
    }
}

}  // namespace game::UI::Components

ENGINE_REGISTER_COMPONENT(game::UI::Components::HoldableButton);
