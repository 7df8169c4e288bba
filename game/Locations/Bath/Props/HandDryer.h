#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/Locations/Bath/Props/ClickableInteractable.h"

namespace engine {
class ParticleSystem;
}

namespace game::Locations::Bath::Props {

// The hand dryer: a tap switches its air (a wind emitter while it blows) and punches its scale.
class HandDryer final : public ClickableInteractable {
public:
    ENGINE_COMPONENT(HandDryer)
    ENGINE_FIELDS(HandDryer);

    static constexpr float PUNCH = 0.2f;
    static constexpr float PUNCH_DURATION = 0.3f;

    void Start() override;
    void OnDestroy() override;

protected:
    void OnInteractionDeactivate() override;
    void OnInteractionActivate() override;

private:
    void Animate();

    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::Tween _tween;
    float _startScale = 1.0f;
};

}  // namespace game::Locations::Bath::Props
