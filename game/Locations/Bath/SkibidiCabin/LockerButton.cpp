/*
 * Turns presses and releases on one lock wheel into steps through a list of numbered angles. Start
 * picks the starting index and subscribes to the clickable; an accepted release moves the index,
 * and Rotate turns the wheel to the matching angle and then raises the update event. The index and
 * the rotating flag tie these steps together: while the flag is set, further presses and releases
 * are ignored.
 */
#include "game/Locations/Bath/SkibidiCabin/LockerButton.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/input/Input.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"

namespace game::Locations::Bath::SkibidiCabin {

void LockRotationValue::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Number));
    v(ENGINE_FIELD(Angle));
}

void LockerButton::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_clickable));
    v(ENGINE_FIELD(_initialNumber));
    v(ENGINE_FIELD(_angles));
}

void LockerButton::Start() {
    _currentNumberIndex = 0;
    bool found = false;
    for (std::size_t i = 0; i < _angles.size(); ++i) {
        // If a number occurs twice, the first position wins; if it is missing, the index stays 0
        // and the wheel starts at its first position.
        if (_angles[i].Number == _initialNumber) {
            _currentNumberIndex = static_cast<int>(i);
            found = true;
            break;
        }
    }
    if (!found) {
        engine::Log::Error("LockerButton {0}: the initial number {1} is not among its positions", Name(),
                           _initialNumber);
    }
    if (!_angles.empty()) {
        GetTransform().SetLocalEulerAngles(
            {_angles[static_cast<std::size_t>(_currentNumberIndex)].Angle, 0, 0});
    }
    if (_clickable) {
        _down = _clickable->OnPointerDown().Add(this, &LockerButton::HandlePointerDown);
        _up = _clickable->OnPointerUp().Add(this, &LockerButton::HandlePointerUp);
    }
}

void LockerButton::OnDestroy() {
    KillTween(true);
    if (_clickable) {
        _clickable->OnPointerDown().Remove(_down);
        _clickable->OnPointerUp().Remove(_up);
    }
}

int LockerButton::CurrentValue() const {
    if (_angles.empty()) {
        return 0;
    }
    // The index moves before the turn starts, so during a turn this already gives the number the
    // wheel is heading for.
    return _angles[static_cast<std::size_t>(_currentNumberIndex)].Number;
}

void LockerButton::HandlePointerDown() {
    PointerPressed(engine::Input::MousePosition());
}

void LockerButton::HandlePointerUp() {
    PointerReleased(engine::Input::MousePosition());
}

void LockerButton::PointerPressed(const engine::Vector2& position) {
    if (_enabled && !_isRotating) {
        _pointerDownPosition = position;
    }
}

void LockerButton::PointerReleased(const engine::Vector2& position) {
    if (!_enabled || _isRotating || _angles.empty()) {
        return;
    }
    const float d = _pointerDownPosition.y - position.y;
    // A press at y 300 released at 250 gives 50 and steps up; at 310 it gives -10, a tap, and also
    // steps up; at 320 it gives -20, which no longer counts as a tap, and steps down.
    if (std::fabs(d) < _tapShiftThreshold || d >= 0) {
        RotateUp();
    } else {
        RotateDown();
    }
}

void LockerButton::RotateUp() {
    // PointerReleased has already turned away an empty list, so the modulo never divides by zero.
    // With 10 positions, index 9 wraps to 0.
    _currentNumberIndex = (_currentNumberIndex + 1) % static_cast<int>(_angles.size());
    Rotate();
}

void LockerButton::RotateDown() {
    _currentNumberIndex =
        _currentNumberIndex == 0 ? static_cast<int>(_angles.size()) - 1 : _currentNumberIndex - 1;
    Rotate();
}

void LockerButton::Rotate() {
    _isRotating = true;
    if (auto audio = Get<engine::Optional<Core::Services::Audio::IAudioService>>()) {
        audio->PlaySound(AUDIO_KEY, 1.0f, false, 1.0f, {});
    }
    const float angle = _angles[static_cast<std::size_t>(_currentNumberIndex)].Angle;
    _tween = engine::Tweens::LocalRotate(GetTransform(), {angle, 0, 0}, _rotationSpeed)
                 .OnComplete([this] {
                     _tween = {};
                     // The flag drops before the event goes out, so a listener finds the wheel at
                     // rest.
                     _isRotating = false;
                     _inputValueUpdate.Raise();
                 })
                 .SetLink(*this);
}

void LockerButton::KillTween(bool complete) {
    _tween.Kill(complete);
    _tween = {};
}

}  // namespace game::Locations::Bath::SkibidiCabin

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::SkibidiCabin::LockerButton);
