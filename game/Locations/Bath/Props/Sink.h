#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "game/Locations/Bath/Props/ClickableInteractable.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game::Locations::Bath::Props {

// The bathroom's sink: a tap turns its valves open and the water runs (a water emitter while it runs);
// the next tap turns them back and stops it. Each valve turns by its own random angle and time, so they
// do not come back exactly.
class Sink final : public ClickableInteractable {
public:
    ENGINE_COMPONENT(Sink)
    ENGINE_FIELDS(Sink);

    static constexpr float MIN_ANGLE = 100.0f;
    static constexpr float MAX_ANGLE = 180.0f;
    static constexpr float MIN_DURATION = 0.15f;
    static constexpr float MAX_DURATION = 0.25f;

    void OnDestroy() override;

protected:
    void OnInteractionDeactivate() override;
    void OnInteractionActivate() override;

private:
    void AnimateValves(float angleMultiplier);

    engine::Ref<engine::ParticleSystem> _particleSystem;
    std::vector<engine::Ref<engine::Transform>> _valves;
    engine::Sequence _sequence;
};

}  // namespace game::Locations::Bath::Props
