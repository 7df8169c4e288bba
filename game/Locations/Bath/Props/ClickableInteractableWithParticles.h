#pragma once

#include "engine/core/Ref.h"
#include "game/Locations/Bath/Props/ClickableInteractable.h"

namespace engine {
class ParticleSystem;
}

namespace game::Locations::Bath::Props {

// A tap-switched emitter whose particles run while it is on.
class ClickableInteractableWithParticles final : public ClickableInteractable {
public:
    ENGINE_COMPONENT(ClickableInteractableWithParticles)
    ENGINE_FIELDS(ClickableInteractableWithParticles);

protected:
    void OnInteractionDeactivate() override;
    void OnInteractionActivate() override;

private:
    engine::Ref<engine::ParticleSystem> _particleSystem;
};

}  // namespace game::Locations::Bath::Props
