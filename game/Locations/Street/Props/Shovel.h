#pragma once

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
}  // namespace engine

namespace game::Locations::Street::Props {

// The shovel item's own part in digging: whether it can be picked up, and its dig animation, in which
// the blade bites at FIRST_DIG_TIMING and SECOND_DIG_TIMING. The sand heap drives it.
class Shovel final : public engine::Component {
public:
    ENGINE_COMPONENT(Shovel)
    ENGINE_FIELDS(Shovel);

    static constexpr const char* ANIMATION_TRIGGER = "Dig";
    static constexpr const char* ANIMATION_IDLE = "Idle";
    static constexpr float ANIMATION_DURATION = 2.0f;
    static constexpr float FIRST_DIG_TIMING = 0.48f;
    static constexpr float SECOND_DIG_TIMING = 1.36f;

    void DisablePickOpportunity();
    void EnablePickOpportunity();
    // The field, else the body on the shovel's object.
    engine::Rigidbody* Rigidbody() const;
    // One dig ("Dig"), ending ANIMATION_DURATION later or with the shovel; ends at once while one runs.
    engine::Task<> PlayDigAnimation();
    void SetIdleState();
    bool IsDigging() const noexcept { return _isDigging; }

private:
    void Trigger(const char* name);

    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Rigidbody> _rigidbody;
    bool _isDigging = false;
};

}  // namespace game::Locations::Street::Props
