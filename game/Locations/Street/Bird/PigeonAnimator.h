#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Animator;
}

namespace game::Locations::Street::Bird {

// The pigeon's idle cycle: random idles and short walks to the left and right, never further than
// _maxDistance from where the cycle began; and its flight.
class PigeonAnimator final : public engine::Component {
public:
    ENGINE_COMPONENT(PigeonAnimator)
    ENGINE_FIELDS(PigeonAnimator);

    static constexpr const char* IDLE = "Idle";
    static constexpr const char* IDLE_2 = "Idle_2";
    static constexpr const char* IDLE_3 = "Idle_3";
    static constexpr const char* IDLE_4 = "Idle_4";
    static constexpr const char* FLY = "Fly";
    static constexpr const char* WALK = "Walk_1";
    static constexpr const char* WALK_2 = "Walk_2";

    PigeonAnimator();

    // Starts the idle cycle once; later calls do nothing.
    void Launch();
    // Leaves the idle cycle and plays the flight (its FLY seconds).
    engine::Task<> FlyAway();
    void PlayAnimation(const std::string& trigger);

    float StartPosition() const noexcept { return _startPosition; }
    float Direction() const noexcept { return _direction; }
    bool Walking() const { return _motion.IsActive(); }
    const std::vector<std::pair<std::string, float>>& Animations() const noexcept { return _animations; }

    void OnDestroy() override;

private:
    engine::Task<> IdleCycle();
    engine::Task<> Walk(std::string trigger);
    float Seconds(const std::string& trigger) const;

    engine::Ref<engine::Animator> _animator;
    float _speed = 0.25f;
    float _animationChangeDelay = 1.0f;
    float _minDistance = 0.25f;
    float _maxDistance = 1.0f;
    std::vector<std::pair<std::string, float>> _animations;
    std::vector<std::string> _movementAnimations;

    bool _exitIdle = false;
    bool _idleCycleLaunched = false;
    engine::Sequence _motion;
    engine::CancellationTokenSource _cts;
    float _direction = 0.0f;
    float _startPosition = 0.0f;
};

}  // namespace game::Locations::Street::Bird
