#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"
#include "game/Core/Services/Audio/IAudioService.h"
#include "game/Locations/Bath/SkibidiCabin/LockRotationValue.h"

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Bath::SkibidiCabin {

// One wheel of the combination lock: while enabled, a release steps it forward (a tap, or a swipe
// downward) or back (a swipe of at least 20 pixels upward); a step turns it in 0.2 s and then reports.
class LockerButton final : public engine::Component,
                           public engine::Uses<engine::Optional<Core::Services::Audio::IAudioService>> {
public:
    ENGINE_COMPONENT(LockerButton)
    ENGINE_FIELDS(LockerButton);

    static constexpr const char* AUDIO_KEY = "CabineLockerButton";
    static constexpr float _tapShiftThreshold = 20;
    static constexpr float _rotationSpeed = 0.2f;

    engine::Event<>& InputValueUpdate() { return _inputValueUpdate; }
    void Enable() { _enabled = true; }
    void Disable() { _enabled = false; }
    bool IsEnabled() const noexcept { return _enabled; }
    bool IsRotating() const noexcept { return _isRotating; }
    int CurrentValue() const;
    int InitialNumber() const noexcept { return _initialNumber; }
    const std::vector<LockRotationValue>& Angles() const noexcept { return _angles; }

    // The press and the release on the wheel, in screen pixels with y growing upward.
    void PointerPressed(const engine::Vector2& position);
    void PointerReleased(const engine::Vector2& position);

    void Start() override;
    void OnDestroy() override;

private:
    void RotateUp();
    void RotateDown();
    void Rotate();
    void KillTween(bool complete);
    void HandlePointerDown();
    void HandlePointerUp();

    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickable;
    int _initialNumber = 0;
    std::vector<LockRotationValue> _angles;
    engine::Event<> _inputValueUpdate;
    bool _enabled = false;
    bool _isRotating = false;
    engine::Tween _tween;
    int _currentNumberIndex = 0;
    engine::Vector2 _pointerDownPosition;
    engine::EventHandle _down;
    engine::EventHandle _up;
};

}  // namespace game::Locations::Bath::SkibidiCabin
