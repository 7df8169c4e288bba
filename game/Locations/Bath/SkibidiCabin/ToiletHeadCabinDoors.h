/*
 * Declares the click-driven cabin doors and the state that other code may read or set. Blocking
 * and interaction are separate switches: the first turns a click into a rattle, the second makes
 * it do nothing. Both are read when a click arrives, so changing one leaves a running animation
 * alone.
 */
#pragma once

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/tween/Sequence.h"
#include "game/Core/Services/Audio/IAudioService.h"
#include "game/Locations/Bath/Common/ICabinStateHandler.h"

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Bath::SkibidiCabin {

// The locked cabin's two-leaf doors: a click opens or closes both; while blocked a click only rattles them.
class ToiletHeadCabinDoors final
    : public engine::Component,
      public Common::ICabinStateHandler,
      public engine::Uses<engine::Optional<Core::Services::Audio::IAudioService>> {
public:
    ENGINE_COMPONENT(ToiletHeadCabinDoors)
    ENGINE_FIELDS(ToiletHeadCabinDoors);

    static constexpr const char* _openSound = "OpenCabineDoor";
    static constexpr const char* _closeSound = "CloseCabineDoor";
    static constexpr const char* _blockSound = "CabineDoorBlock";
    static constexpr float SHAKE_SECONDS = 0.2f;
    static constexpr float OPEN_SCALE_X = 0.8f;

    bool ManInCabin() const override { return false; }
    // Handed out as a read-only view, so the value changes only in ChangeDoorState.
    const engine::IReadOnlyReactiveProperty<bool>& IsClosed() const override { return _closed.AsReadOnly(); }
    float AnimationDuration() const noexcept { return _animationDuration; }
    void SetBlockState(bool state) { _isBlocked = state; }
    void SetInteractionState(bool state);
    bool IsBlocked() const noexcept { return _isBlocked; }
    bool CanInteract() const noexcept { return _canInteract; }
    // True from the start of a rattle or a move until it ends; a DoorClick in that time returns at
    // once.
    bool Busy() const noexcept { return _waitForAnimation; }

    engine::Task<> DoorClick();
    // The same as a click, with its guards, sounds and animation.
    void ChangeState() { DoorClick().Forget(); }

    void Start() override;
    void OnDestroy() override;

private:
    // The event wants a plain handler, so the task is started here without being awaited.
    void HandleDoorClick() { DoorClick().Forget(); }
    engine::Task<> ShowBlockedAnimation();
    engine::Task<> ChangeDoorState();
    engine::Task<> AnimateDoors(float angle, bool state);
    void Play(const char* sound);

    engine::Ref<Cat::PropsInteraction::ClickableObject> _leftDoor;
    engine::Ref<Cat::PropsInteraction::ClickableObject> _rightDoor;
    engine::ReactiveProperty<bool> _closed{true};
    bool _isBlocked = false;
    // Shared by the rattle and the move: each kills what it holds before building a new one.
    engine::Sequence _sequence;
    bool _canInteract = true;
    bool _waitForAnimation = false;
    // In seconds. It is not listed in OwnFields and nothing here writes it, so it stays 0.5.
    float _animationDuration = 0.5f;
    engine::EventHandle _leftClick;
    engine::EventHandle _rightClick;
};

}  // namespace game::Locations::Bath::SkibidiCabin
