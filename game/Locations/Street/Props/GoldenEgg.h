#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace game::Locations::Street::Props {

// The golden egg under the fallen nest: it glows, upright, until it is first picked up; then it is an
// ordinary carriable item.
class GoldenEgg final
    : public engine::Component,
      public engine::Uses<engine::Optional<Cat::PropsInteraction::IRigidbodyConnectorService>> {
public:
    ENGINE_COMPONENT(GoldenEgg)
    ENGINE_FIELDS(GoldenEgg);

    static constexpr float GLOW_LOOK_HEIGHT = 1.0f;

    void Glow();
    bool Glowing() const noexcept { return _glowEnable; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HandleConnected(engine::Rigidbody* body);

    engine::Ref<engine::ParticleSystem> _glowEffect;
    engine::Ref<engine::Rigidbody> _rigidbody;

    bool _glowEnable = false;
    engine::EventHandle _connected;
};

}  // namespace game::Locations::Street::Props
