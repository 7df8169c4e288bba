#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/Locations/Bath/Props/UrineProps.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game::Locations::Bath::Props {

// A wet-floor sign with its own puddle: a slip by it or a sweep of its puddle shrinks the sign away; a
// swept sign stays away while it is registered for restore.
class WetFloorSignProps final : public UrineProps {
public:
    ENGINE_COMPONENT(WetFloorSignProps)
    ENGINE_FIELDS(WetFloorSignProps);

    static constexpr float HIDE_SECONDS = 0.4f;

    void HideSign();
    engine::Transform* Sign() const { return _sign.Get(); }

protected:
    void StartStep() override;
    engine::Task<> BroomAnimation(engine::Ref<Broom> broom) override;
    void DestroyStep() override;

private:
    engine::Ref<engine::Transform> _sign;
    engine::Ref<engine::ParticleSystem> _cloudFX;
    engine::Tween _tween;
};

}  // namespace game::Locations::Bath::Props
