/*
 * Spins the blades each frame at a speed that ramps between zero and _rotationSpeed. A tap only
 * flips _isActive; Step, run by the per-frame subscription made in Start, reads the flag and moves
 * the speed toward the matching end.
 */
#include "game/Locations/Bath/Props/Fan.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/rx/FrameStreams.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"

namespace game::Locations::Bath::Props {

void Fan::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_fanTransform), engine::Required);
    v(ENGINE_FIELD(_rotationSpeed), engine::Range(0.0f, 100000.0f));
    v(ENGINE_FIELD(_changeSpeedDelta), engine::Range(0.0f, 100000.0f));
    v(ENGINE_FIELD(_clickableObject), engine::Required);
}

void Fan::Start() {
    _isActive = true;
    _currentSpeed = _rotationSpeed;
    _disposable =
        engine::EveryUpdate(*this).Subscribe([this](engine::Unit) { Step(engine::Time::DeltaTime()); });
    if (auto* clickable = _clickableObject.Get()) {
        _click = clickable->OnClick().Add(this, &Fan::OnCLick);
    }
}

void Fan::Step(float deltaTime) {
    // With the defaults a full ramp takes 360 / 150 = 2.4 s. The clamp stops it exactly at either
    // end, and a tap halfway simply reverses it from the current speed.
    _currentSpeed += (_isActive ? _changeSpeedDelta : -_changeSpeedDelta) * deltaTime;
    _currentSpeed = engine::Mathf::Clamp(_currentSpeed, 0.0f, _rotationSpeed);
    if (engine::Transform* blades = _fanTransform.Get()) {
        // Multiplying on the right turns the blades about their own forward axis, whatever their
        // mounting angle.
        blades->SetLocalRotation(
            blades->LocalRotation() *
            engine::Quaternion::AngleAxis(_currentSpeed * deltaTime, engine::Vector3::forward));
    }
}

void Fan::OnCLick() {
    _isActive = !_isActive;
}

void Fan::OnDestroy() {
    // The subscription's lambda holds this, so it must end with the component.
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
    if (auto* clickable = _clickableObject.Get()) {
        clickable->OnClick().Remove(_click);
    }
}

}  // namespace game::Locations::Bath::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Props::Fan);
