#pragma once

#include <optional>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector3.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"

namespace engine {
class Transform;
}

namespace game::Cat {
class Cat;
class CatAnimationEvents;
}  // namespace game::Cat

namespace game::Locations::Street {

class Trampoline;

// The trampoline's jump logic, integrated by hand every frame: while the body is held the cat jumps
// high (stronger toward the centre, with tricks above 1.2), while it is not the cat bounces low and
// drifts off centre; a landing more than 0.7 from the body's centre is a fall, after which the cat gets
// up after 3 s or a tap. OnJump is raised at every high jump only: low bounces are not uses of the ride.
class TrampolineProp final : public engine::Uses<Cat::ISpawnCatService, Cat::ICatAnimationService>,
                             public engine::Component {
    ENGINE_COMPONENT(TrampolineProp)

public:
    static constexpr float FALL_WAIT_SECONDS = 3.0f;
    static constexpr float JUMP_STRENGTH_LOW = 0.065f;
    static constexpr float JUMP_STRENGTH_HIGH = 0.1f;
    static constexpr float MAX_JUMP_STRENGTH_MULTIPLIER = 1.5f;
    static constexpr float JUMP_STRENGTH_INCREMENT_MULTIPLIER = 0.15f;
    static constexpr float JUMP_STRENGTH_MULTIPLIER_TRICKS = 1.2f;
    static constexpr float GRAVITY_MULTIPLIER = 0.004f;
    static constexpr float TRAMPOLINE_SIZE = 0.7f;
    static constexpr float CAT_LIMIT_OFFSET = 0.2f;
    static constexpr float SIDE_FORCE_MULTIPLIER_LOW = 0.08f;
    static constexpr float SIDE_FORCE_MULTIPLIER_HIGH = 0.2f;
    static constexpr float REST_OFFSET_X = 0.05f;
    static constexpr int TRICKS = 4;

    // A new cancellation source for the ride.
    void InitJumping();
    // Ends the ride's waits; a pending stand-up does not happen.
    void Cancel();
    void SetBroken(bool broken);
    // The cat falls through the trampoline that just broke; the place decides when it gets up.
    void BreakFall();
    // Ends a fall: the cat back on its rest point.
    void StandUp();

    bool IsCatOnTrampoline() const noexcept { return _isCatOnTrampoline; }
    void SetIsCatOnTrampoline(bool value) noexcept { _isCatOnTrampoline = value; }
    bool ShouldChangeProperty() const noexcept { return _shouldChangeProperty; }
    void SetShouldChangeProperty(bool value) noexcept { _shouldChangeProperty = value; }
    Street::Trampoline* GetTrampoline() const { return _trampoline.Get(); }
    engine::Event<>& OnJump() noexcept { return _onJump; }

    // One frame of the ride (run by Update once the cat exists).
    void UpdateTrampoline();
    // Runs the cat animation's low-jump-end event.
    void LowJumpEnd();

    bool IsFell() const noexcept { return _isFell; }
    bool IsLowJump() const noexcept { return _lowJump; }
    int JumpTrick() const noexcept { return _jumpTrick; }
    float JumpStrengthMultiplier() const noexcept { return _jumpStrengthMultiplier; }
    const engine::Vector3& Velocity() const noexcept { return _velocity; }
    const engine::Vector3& CatPosition() const noexcept { return _catPos; }
    // Puts the integrated cat position (tests and the benchmark start rides from chosen points).
    void SetCatPosition(const engine::Vector3& position) noexcept { _catPos = position; }
    float SurfaceY() const;
    bool IsReady() const noexcept { return _catTransform.Get() != nullptr; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    ENGINE_FIELDS(TrampolineProp);

private:
    engine::Task<> Begin();
    void ResetCatPos();
    void PlaceCat(const engine::Vector3& position);
    bool CheckFall(bool checkY);
    void TryJumpHigh();
    void TryJumpLow();
    void JumpLow();
    void RestartTapCheck();
    engine::Task<> WaitAndStandUp();
    void SetAnimation(Cat::CatAnimation animation);
    float BodyX() const;
    void PlayFallingParticles();

    engine::Ref<engine::Transform> _leftTransform;
    engine::Ref<engine::Transform> _rightTransform;
    engine::Ref<engine::Transform> _surfaceTransform;
    engine::Ref<Street::Trampoline> _trampoline;

    engine::Ref<Cat::Cat> _cat;
    engine::Ref<engine::Transform> _catTransform;
    engine::Ref<Cat::CatAnimationEvents> _animationEvents;
    engine::EventHandle _lowJumpEnd;
    std::optional<engine::CancellationTokenSource> _tokenSource;
    engine::Vector3 _velocity;
    bool _isFell = false;
    bool _isRestart = false;
    bool _restartTap = false;
    int _jumpTrick = 0;
    engine::Vector3 _catPos;
    bool _lowJump = false;
    float _jumpStrengthMultiplier = 1.0f;
    bool _isCatOnTrampoline = false;
    bool _shouldChangeProperty = false;
    engine::Event<> _onJump;
};

}  // namespace game::Locations::Street
