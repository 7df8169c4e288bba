#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

namespace anim_detail {
struct AnimatorRuntime;
}

// Plays a RuntimeAnimatorController on its object: one current state per layer, parameters, and the
// transitions between states. The animation system advances every enabled, active animator once per
// frame after the Update hooks (order 500 of the Update phase), by Time::DeltaTime() times Speed().
//
// One update of a layer:
// 1. The first transition whose conditions hold and that has no exit time fires (any-state transitions
//    are tried before the current state's, each list in order); the new state starts at time 0.
// 2. Otherwise the state's time advances; its clip's events whose times it passes fire; then the first
//    transition with an exit time that this advance reached (and whose conditions hold) fires.
// At most one transition per layer and update. Events at time t fire in the first update whose advance
// covers t, counting from the state's start (so events at 0 fire in the update after the state began,
// or in the same update for step 1). Looping clips fire their events every loop.
//
// Triggers stay set until a transition that tests them fires (it consumes every trigger it tests) or
// ResetTrigger clears them: a trigger nobody uses stays set and can fire a transition much later.
// SetFloat with a damp time approaches the value with the critically damped smoothing of
// Mathf::SmoothDamp over the given delta time, so the result depends on that delta.
// Hashes are Animator::StringToHash (CRC-32) of names; state hashes match the short name ("Idle") or
// the full path ("Base Layer.Idle"). Unknown parameters or states are logged as warnings and ignored.
// Disabling the component pauses it; unless KeepAnimatorStateOnDisable(), enabling it again restarts
// every layer in its default state with default parameters. Swapping the controller does the same.
class Animator : public Component {
public:
    ENGINE_COMPONENT(Animator)

    Animator();
    Animator(const Animator& other);
    ~Animator() override;

    static int StringToHash(std::string_view name);

    const std::shared_ptr<const RuntimeAnimatorController>& GetRuntimeAnimatorController() const noexcept {
        return _controllerAsset;
    }
    void SetRuntimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController> controller);
    // The key the controller was loaded from (the serialized field); setting it loads that controller.
    const std::string& ControllerKey() const noexcept { return _controller; }
    void SetControllerKey(std::string key);

    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void SetFloat(int id, float value, float dampTime, float deltaTime);
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    // Also reads whether a trigger is set.
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;

    // Switches the layer (-1: the first layer that has the state) to the state at once, at
    // normalizedTime; its events at that time fire in the next update.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    void Play(int stateHash, int layer = -1, float normalizedTime = 0.0f);
    bool HasState(int layer, int stateHash) const;
    // A layer out of range gives an empty info (hashes 0).
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    int LayerCount() const;
    float GetLayerWeight(int layer) const;
    // Weights are clamped to [0, 1]; layer 0 always plays at full weight.
    void SetLayerWeight(int layer, float weight);

    float Speed() const noexcept { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    bool KeepAnimatorStateOnDisable() const noexcept { return _keepAnimatorStateOnDisable; }
    void SetKeepAnimatorStateOnDisable(bool keep) { _keepAnimatorStateOnDisable = keep; }

    // Advances by `deltaTime` seconds (times Speed()) now. The animation system calls it every frame.
    void Advance(float deltaTime);

    ENGINE_FIELDS(Animator);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Rebind();

    std::shared_ptr<const RuntimeAnimatorController> _controllerAsset;
    std::string _controller;
    float _speed = 1.0f;
    bool _keepAnimatorStateOnDisable = false;
    bool _wasDisabled = false;
    std::unique_ptr<anim_detail::AnimatorRuntime> _runtime;
    std::shared_ptr<void> _registration;
};

}  // namespace engine
