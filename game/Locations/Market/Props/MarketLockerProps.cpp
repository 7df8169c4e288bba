/*
 * Turns a hinge between an open and a closed yaw, switching on each click of the linked clickable
 * object. Start subscribes HandleClick, which flips the flag and replaces the running tween, and
 * OnDestroy removes the subscription and kills the tween.
 */
#include "game/Locations/Market/Props/MarketLockerProps.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"

namespace game::Locations::Market::Props {

void MarketLockerProps::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_doorRotationPoint), engine::Required);
    v(ENGINE_FIELD(_openAngle));
    v(ENGINE_FIELD(_closeAngle));
    v(ENGINE_FIELD(_clickHandler), engine::Required);
    v(ENGINE_FIELD(_isOpen));
}

void MarketLockerProps::Start() {
    _clickHandle = _clickHandler->OnClick().Add(this, &MarketLockerProps::HandleClick);
}

void MarketLockerProps::HandleClick() {
    _isOpen = !_isOpen;
    // A click in mid-swing stops the old tween first; otherwise two tweens would turn the same
    // hinge towards different angles.
    _doorAnimationTween.Kill();
    engine::Transform* hinge = _doorRotationPoint.Get();
    if (!hinge) {
        return;
    }
    _doorAnimationTween =
        engine::Tweens::LocalRotate(*hinge, {0, _isOpen ? _openAngle : _closeAngle, 0}, DOOR_ANIMATION);
    _doorAnimationTween.SetEase(_isOpen ? engine::Ease::OutBack : engine::Ease::InBack);
}

void MarketLockerProps::OnDestroy() {
    // The clickable object may already be gone at this point, so the reference is tested before
    // use.
    if (auto* clickable = _clickHandler.Get()) {
        clickable->OnClick().Remove(_clickHandle);
    }
    _doorAnimationTween.Kill();
}

}  // namespace game::Locations::Market::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Market::Props::MarketLockerProps);
