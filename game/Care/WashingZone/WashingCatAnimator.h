#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Animator;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game::WashingZone {

// The washing cat's reactions: the landing, the shake, and by lather coverage a fart and laugh, a sneeze
// with a bubble, soap in the mouth or in the eyes. One reaction at a time (the eyes one interrupts), and
// one coverage acted on per quarter second.
class WashingCatAnimator final : public engine::Component {
    ENGINE_COMPONENT(WashingCatAnimator)

public:
    static constexpr const char* SHAKE_ANIMATION_TRIGGER = "Shaking";
    static constexpr const char* SNEEZE = "Soap_Interaction_1";
    static constexpr const char* MOUTH = "Soap_Interaction_3";
    static constexpr const char* EYES = "Soap_Interaction_2";
    static constexpr const char* IDLE_ANIMATION_TRIGGER = "Idle";
    static constexpr const char* FART = "Fart_1";
    static constexpr const char* Laugh_1 = "Laugh_1";
    static constexpr const char* LANDING = "Landing";
    static constexpr float REQUEST_COOLDOWN = 0.25f;
    static constexpr float LANDING_ANIMATION_DURATION = 0.5f;

    WashingCatAnimator();
    void OnDestroy() override;
    ENGINE_FIELDS(WashingCatAnimator);

    void HandleWashingProgress(float progress);
    engine::Task<> LandingAnimation();
    void PlayShakeAnimation();
    // Interrupts the running step wait, the reaction hold and the sneeze bubble.
    void Dispose();

    // Every trigger set on the animator, by name.
    engine::Event<const std::string&>& OnTrigger() { return _onTrigger; }
    // The chance roll in [0, 1] (the random source unless replaced).
    void SetRollSource(std::function<float()> roll) { _roll = std::move(roll); }
    bool IsAnimationPlaying() const { return _isAnimationPlaying; }
    bool OnRequestCoolDown() const { return _onRequestCoolDown; }
    float Progress() const { return _progress; }

private:
    engine::Task<> LaunchAnimation(std::string name, float hold);
    engine::Task<> LaunchRequestCooldown();
    void PlayAnimation(const std::string& name);
    engine::Task<bool> LaunchAwaiter(float seconds);
    engine::Task<> SneezeAnimation();
    engine::Task<> MouthAnimation();
    engine::Task<> FartAnimation();
    engine::Task<> EyesAnimation();
    engine::Task<> ShakeAnimation();
    void SetTrigger(const std::string& name);
    void ResetBubble(const engine::Vector3& rest);
    static void CancelSource(std::optional<engine::CancellationTokenSource>& source);

    std::vector<engine::Ref<engine::ParticleSystem>> _mouthParticles;
    std::vector<engine::Ref<engine::ParticleSystem>> _eyesParticles;
    engine::Ref<engine::ParticleSystem> _backParticles;
    engine::Ref<engine::Transform> _bubbbleSprite;
    engine::Ref<engine::Animator> animator;

    bool _isAnimationPlaying = false;
    std::optional<engine::CancellationTokenSource> _cts;
    std::optional<engine::CancellationTokenSource> _interactionCts;
    engine::Sequence _animationSequence;
    float _progress = 0;
    bool _onRequestCoolDown = false;
    std::map<std::string, float> _animationChance;
    std::map<std::string, float> _durationAnimations;
    std::function<float()> _roll;
    engine::Event<const std::string&> _onTrigger;
};

}  // namespace game::WashingZone
