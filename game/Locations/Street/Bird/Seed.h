/*
 * Declares the seed component, whose spawn animation is a task running under a cancellation token.
 * The tween, the token source and the event handle are members because they outlive the call that
 * creates them. The rigidbody connector service is an optional dependency, so code using it has to
 * allow for its absence.
 */
#pragma once

#include "engine/async/Task.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/tween/Tween.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"

namespace engine {
// Only Ref members and a pointer parameter name these types here, so declarations are enough.
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace game::Locations::Street::Bird {

// The seed a leaving pigeon drops: it grows, then falls and glows until it is first picked up.
class Seed final : public engine::Component,
                   public engine::Uses<engine::Optional<Cat::PropsInteraction::IRigidbodyConnectorService>> {
public:
    ENGINE_COMPONENT(Seed)
    ENGINE_FIELDS(Seed);

    static constexpr float GROW_DELAY = 0.25f;
    static constexpr float GROW_SECONDS = 0.5f;
    static constexpr float FALL_DELAY = 0.25f;
    static constexpr float SMALL_SCALE = 0.01f;

    void PlaySpawnAnimation();
    void UseGravity(bool value);
    bool Glowing() const noexcept { return _glowEnable; }

    void OnDestroy() override;

private:
    engine::Task<> SpawnAnimation(engine::CancellationToken token);
    void Glow();
    void HandleConnected(engine::Rigidbody* body);

    engine::Ref<engine::ParticleSystem> _glowEffect;
    engine::Ref<engine::Rigidbody> _rigidbody;

    // Starts false, so Glowing() is false on a new seed.
    bool _glowEnable = false;
    engine::Tween _scaleTween;
    engine::CancellationTokenSource _cts;
    engine::EventHandle _connected;
};

}  // namespace game::Locations::Street::Bird
