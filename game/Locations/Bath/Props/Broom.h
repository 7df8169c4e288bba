#pragma once

#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace game::Locations::Bath::Props {

// One sweeping move of the broom: its animator trigger and how long it lasts.
struct BroomAnimation {
    ENGINE_TYPE_NAME(BroomAnimation)
    std::string triggerName;
    float duration = 1;
    ENGINE_FIELDS(BroomAnimation);
};

// The bathroom broom that dirt props and mushrooms lead through their sweeps: it plays its sweeping
// variants in turn and, while a sweep lasts, starts one of its dust systems every 0.1 s.
class Broom final : public engine::Component {
public:
    ENGINE_COMPONENT(Broom)
    ENGINE_FIELDS(Broom);

    static constexpr const char* STOP_CLEANING_TRIGGER = "StopCleaning";
    static constexpr float DUST_INTERVAL = 0.1f;

    float OffsetFromFloor() const noexcept { return _offsetFromFloor; }
    int AnimationVariant() const noexcept { return _animationVariant; }
    bool DustParticlesActive() const noexcept { return _dustParticlesActive; }

    // The next variant's trigger; ends after that variant's duration (or when the broom goes).
    engine::Task<> PlayCleanAnimation();
    void StopCleanAnimation();
    // `activate` starts the dust loop; the loop's own steps pass false and stop once it was ended.
    void PlayDustParticles(bool activate);
    void StopDustParticles();

private:
    engine::Ref<engine::Animator> _animator;
    float _offsetFromFloor = 1;
    std::vector<BroomAnimation> _animations;
    std::vector<engine::Ref<engine::ParticleSystem>> _dustParticles;
    int _animationVariant = 0;
    bool _dustParticlesActive = false;
};

}  // namespace game::Locations::Bath::Props
