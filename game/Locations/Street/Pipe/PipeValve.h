#pragma once

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class AudioSource;
class Collider;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Street::Pipe {

// The gas pipe's valve wheel. A tap turns it once, a finger held on it for 0.5 s keeps turning it (one
// turn about every 0.95 s); the fifth turn raises Opened, throws the wheel off and lets the gas out. The
// wheel that came off is removed 10 s later.
class PipeValve final : public engine::Component {
    ENGINE_COMPONENT(PipeValve)

public:
    static constexpr float VALVE_THROW_FORCE = 5.0f;
    static constexpr int MAX_INTERACTION = 5;
    static constexpr float HOLD_DELAY = 0.5f;
    static constexpr float HOLD_PAUSE = 0.25f;
    static constexpr float WHEEL_REMOVE_DELAY = 10.0f;

    engine::Event<>& Opened() { return _opened; }
    void StopParticle();
    void StopAudio();

    int Counter() const noexcept { return _counter; }
    bool Turning() const noexcept { return _proccesing; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ENGINE_FIELDS(PipeValve);

private:
    void HandleClick();
    void HandleMouseDown();
    void HandleMouseUp();
    engine::Task<> Interact();
    engine::Task<bool> PlayAnimation();
    engine::Task<> LaunchHoldHandler();
    void FellDown();
    engine::Task<> LaunchAwaitableDestroy();

    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::Collider> _meshCollider;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickable;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<engine::AudioSource> _gasLeak;
    engine::Ref<engine::ParticleSystem> _gasParticle;

    engine::Event<> _opened;
    int _counter = 0;
    bool _proccesing = false;
    engine::Sequence _sequence;
    // The hold loop's source.
    engine::CancellationTokenSource _cts;
    // The wheel's removal has a source of its own, so that the pointer-up after a hold keeps it.
    engine::CancellationTokenSource _removalCts;
    bool _fingerDown = false;
    bool _fingerHold = false;
    engine::EventHandle _click;
    engine::EventHandle _down;
    engine::EventHandle _up;
};

}  // namespace game::Locations::Street::Pipe
