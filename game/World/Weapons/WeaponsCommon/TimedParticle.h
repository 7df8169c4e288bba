#pragma once

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/json/Fields.h"
#include "engine/render/ParticleSystem.h"
#include "game/World/Weapons/WeaponsCommon/CustomCancellationToken.h"

namespace game::Weapons {

// A pooled hit effect: plays its particles and deactivates itself (back into its pool) after its life.
class TimedParticle final : public engine::Component {
    ENGINE_COMPONENT(TimedParticle)

public:
    void Play();
    void OnEnable() override;
    void OnDisable() override;
    ENGINE_FIELDS(TimedParticle);

private:
    engine::Task<> LifeTime(engine::CancellationToken token);

    engine::Ref<engine::ParticleSystem> _particleSystem;
    float _lifeTime = 2.0f;
    CustomCancellationToken _cancellationToken;
};

}  // namespace game::Weapons
