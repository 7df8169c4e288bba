#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeKey.h"
#include "game/Player/Cat/SwingCatAnimationType.h"

namespace engine {
class Animator;
class Collider;
class ParticleSystem;
class PhysicsPuppet;
class RuntimeAnimatorController;
class Transform;
}  // namespace engine

namespace game::Cat {

// Turns the cat into a plain animated figure while it sits on the street swing: the swing's animator
// controller, no ragdoll, some colliders off and the visible parts on the "Customizable" layer. The swing
// switches the component on when the cat mounts it and off when it leaves.
class SwingCatAnimationController final : public engine::Component {
    ENGINE_COMPONENT(SwingCatAnimationController)

public:
    static constexpr const char* CUSTOMIZABLE_LAYER = "Customizable";
    static constexpr const char* CAT_LAYER = "Cat";

    // Sets the type's trigger on the animator; NONE plays nothing.
    void SetAnimation(SwingCatAnimationType type);

    engine::ParticleSystem* HeadshotFX() const;
    void SetHeadshotFX(engine::ParticleSystem* effect);
    const std::shared_ptr<const engine::RuntimeAnimatorController>& StartAnimatorController() const {
        return _startAnimatorController;
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ENGINE_FIELDS(SwingCatAnimationController);

private:
    void SwitchSwingMode(bool on);

    engine::Ref<engine::Animator> _animator;
    std::vector<engine::Ref<engine::Collider>> _disabledColliders;
    std::vector<engine::Ref<engine::Transform>> _rendererObjects;
    // The animator asset key of the swing's controller.
    std::string _swingAnimatorController;
    engine::Ref<engine::PhysicsPuppet> _puppet;
    engine::Ref<engine::ParticleSystem> _headshotFX;
    std::shared_ptr<const engine::RuntimeAnimatorController> _startAnimatorController;
    std::shared_ptr<const engine::RuntimeAnimatorController> _swingController;
};

}  // namespace game::Cat
