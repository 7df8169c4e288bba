/*
 * Runs a pair of cabin door leaves that answer clicks together. A click on either leaf goes
 * through one gate, DoorClick, which drops it, plays the blocked rattle or toggles the doors.
 * Rattle and toggle share one sequence handle and one busy flag, raised before the animation and
 * lowered after it. Start subscribes to the leaves and OnDestroy undoes that, so the two must stay
 * in step.
 */
#include "game/Locations/Bath/SkibidiCabin/ToiletHeadCabinDoors.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"

namespace game::Locations::Bath::SkibidiCabin {

void ToiletHeadCabinDoors::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_leftDoor), engine::Required);
    v(ENGINE_FIELD(_rightDoor), engine::Required);
}

void ToiletHeadCabinDoors::Start() {
    if (_leftDoor) {
        _leftClick = _leftDoor->OnClick().Add(this, &ToiletHeadCabinDoors::HandleDoorClick);
    }
    if (_rightDoor) {
        _rightClick = _rightDoor->OnClick().Add(this, &ToiletHeadCabinDoors::HandleDoorClick);
    }
}

// The click events belong to the leaves, so the handlers bound to this component have to come off
// before it goes.
void ToiletHeadCabinDoors::OnDestroy() {
    _sequence.Kill(false);
    if (_leftDoor) {
        _leftDoor->OnClick().Remove(_leftClick);
    }
    if (_rightDoor) {
        _rightDoor->OnClick().Remove(_rightClick);
    }
}

void ToiletHeadCabinDoors::SetInteractionState(bool state) {
    engine::Log::Info("SetInteractionState: {0}", state);
    _canInteract = state;
}

void ToiletHeadCabinDoors::Play(const char* sound) {
    if (auto audio = Get<engine::Optional<Core::Services::Audio::IAudioService>>()) {
        audio->PlaySound(sound, 1.0f, false, 1.0f, {});
    }
}

// Clicks that arrive while an animation runs are dropped, not queued. Blocking is tested last, so
// doors with interaction switched off do not even rattle.
engine::Task<> ToiletHeadCabinDoors::DoorClick() {
    if (!_canInteract || _waitForAnimation) {
        co_return;
    }
    if (_isBlocked) {
        co_await ShowBlockedAnimation();
    } else {
        co_await ChangeDoorState();
    }
}

engine::Task<> ToiletHeadCabinDoors::ShowBlockedAnimation() {
    _waitForAnimation = true;
    _sequence.Kill(false);
    _sequence = engine::Tweens::Sequence();
    if (_leftDoor && _rightDoor) {
        // Join runs the second shake beside the first, so the rattle lasts 0.2 seconds in all, not
        // 0.4.
        _sequence
            .Append(
                engine::Tweens::ShakeRotation(_leftDoor->GetTransform(), SHAKE_SECONDS, 1.0f, 10, 90, true))
            .Join(
                engine::Tweens::ShakeRotation(_rightDoor->GetTransform(), SHAKE_SECONDS, 1.0f, 10, 90, true));
    }
    Play(_blockSound);
    co_await _sequence.WithCancellation(DestroyToken());
    _sequence = {};
    _waitForAnimation = false;
}

engine::Task<> ToiletHeadCabinDoors::ChangeDoorState() {
    _waitForAnimation = true;
    const bool wasClosed = _closed.Value();
    Play(wasClosed ? _openSound : _closeSound);
    // The value flips before the animation is awaited, so observers of IsClosed hear of the change
    // as the doors start to move.
    _closed.SetValue(!wasClosed);
    // From closed, the left leaf turns by -90 degrees and the right by +90 while both narrow to
    // 0.8 in X. The next toggle passes +90, which turns each leaf back and restores the scale to
    // 1.
    co_await AnimateDoors(wasClosed ? -90.0f : 90.0f, wasClosed);
    _waitForAnimation = false;
}

engine::Task<> ToiletHeadCabinDoors::AnimateDoors(float angle, bool state) {
    _sequence.Kill(false);
    _sequence = engine::Tweens::Sequence();
    if (_leftDoor && _rightDoor) {
        engine::Transform& left = _leftDoor->GetTransform();
        engine::Transform& right = _rightDoor->GetTransform();
        // The world Euler angles serve as local targets: the same for leaves under an unrotated parent.
        const engine::Vector3 l = left.EulerAngles();
        const engine::Vector3 r = right.EulerAngles();
        const float scaleX = state ? OPEN_SCALE_X : 1.0f;
        _sequence.Append(engine::Tweens::LocalRotate(left, {l.x, l.y + angle, l.z}, _animationDuration))
            .Join(engine::Tweens::LocalRotate(right, {r.x, r.y - angle, r.z}, _animationDuration))
            .Join(engine::Tweens::ScaleX(left, scaleX, _animationDuration))
            .Join(engine::Tweens::ScaleX(right, scaleX, _animationDuration));
    }
    co_await _sequence.WithCancellation(DestroyToken());
    _sequence = {};
}

}  // namespace game::Locations::Bath::SkibidiCabin

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::SkibidiCabin::ToiletHeadCabinDoors);
