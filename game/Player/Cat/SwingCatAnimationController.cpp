/*
 * Enabling the component puts the cat into swing mode and disabling it brings the normal cat back;
 * both go through SwitchSwingMode, where one flag drives the animator controller, colliders,
 * puppet, headshot effect and layers together. Awake has to run before the first switch, since it
 * records the controller to return to and loads the one for the swing. SetAnimation only fires a
 * trigger on whatever controller the animator has at that moment. References that resolve to null
 * are skipped, so a partly configured cat still switches the rest.
 */
#include "game/Player/Cat/SwingCatAnimationController.h"

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsPuppet.h"
#include "engine/render/ParticleSystem.h"

namespace game::Cat {

namespace {

// The hashes are computed once, on the first call. The strings must equal the trigger names in the
// animator controller. The switch has no default, which lets the compiler warn when a new enum
// value is not handled; NONE gives 0 and is filtered out by SetAnimation beforehand.
int TriggerHash(SwingCatAnimationType type) {
    static const int idle = engine::Animator::StringToHash("Idle");
    static const int swingIdle = engine::Animator::StringToHash("SwingIdle");
    static const int swinging = engine::Animator::StringToHash("Swinging");
    static const int fall = engine::Animator::StringToHash("Fall");
    static const int down = engine::Animator::StringToHash("Down");
    static const int headshot = engine::Animator::StringToHash("Headshot");
    switch (type) {
        case SwingCatAnimationType::IDLE:
            return idle;
        case SwingCatAnimationType::SWING_IDLE:
            return swingIdle;
        case SwingCatAnimationType::SWINGING:
            return swinging;
        case SwingCatAnimationType::FALL:
            return fall;
        case SwingCatAnimationType::DOWN:
            return down;
        case SwingCatAnimationType::HEADSHOT:
            return headshot;
        case SwingCatAnimationType::NONE:
            break;
    }
    return 0;
}

// Overwrites the layer of the whole subtree without recording the old values, so a part that needs
// a layer of its own must not lie below a listed transform.
void SetLayerRecursively(engine::Transform& transform, int layer) {
    transform.GetGameObject().SetLayer(layer);
    for (engine::Transform* child : transform.Children()) {
        SetLayerRecursively(*child, layer);
    }
}

}  // namespace

void SwingCatAnimationController::Awake() {
    // An animator set in the serialized fields wins; the one on this object is just the fallback.
    if (!_animator) {
        _animator.Reset(GetComponent<engine::Animator>());
    }
    if (engine::Animator* animator = _animator.Get()) {
        // Taken before any switch; read later, it could be the swing controller itself, and
        // leaving the swing would restore nothing.
        _startAnimatorController = animator->GetRuntimeAnimatorController();
    }
    // With an empty key, or after a failed load, _swingController stays null and that null is what
    // swing mode gives the animator.
    if (!_swingAnimatorController.empty()) {
        try {
            _swingController = engine::AnimatorController::Load(_swingAnimatorController);
        } catch (...) {
            engine::Log::Exception(std::current_exception(), "SwingCatAnimationController");
        }
    }
}

void SwingCatAnimationController::OnEnable() {
    SwitchSwingMode(true);
}

void SwingCatAnimationController::OnDisable() {
    SwitchSwingMode(false);
}

// Switching off sets fixed values, not remembered ones: each listed collider ends up enabled even
// if it was disabled before the swing.
void SwingCatAnimationController::SwitchSwingMode(bool on) {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetRuntimeAnimatorController(on ? _swingController : _startAnimatorController);
    }
    for (const engine::Ref<engine::Collider>& collider : _disabledColliders) {
        if (engine::Collider* c = collider.Get()) {
            c->SetEnabled(!on);
        }
    }
    // A puppet on an object above this component (the cat's root) is switched off by its own means:
    // deactivating its object would switch this component off too.
    if (engine::PhysicsPuppet* puppet = _puppet.Get()) {
        if (GetTransform().IsChildOf(puppet->GetTransform())) {
            puppet->SetSimulated(!on);
        } else {
            puppet->GetGameObject().SetActive(!on);
        }
    }
    if (engine::ParticleSystem* effect = _headshotFX.Get()) {
        effect->GetGameObject().SetActive(on);
    }
    const int layer = engine::LayerMask::NameToLayer(on ? CUSTOMIZABLE_LAYER : CAT_LAYER);
    // The layers come last because an unknown layer name ends the method here, with everything
    // above already switched. A step added below this check would be skipped in that case.
    if (layer < 0) {
        engine::Log::Warning("SwingCatAnimationController: no layer {0}",
                             on ? CUSTOMIZABLE_LAYER : CAT_LAYER);
        return;
    }
    for (const engine::Ref<engine::Transform>& renderer : _rendererObjects) {
        if (engine::Transform* t = renderer.Get()) {
            SetLayerRecursively(*t, layer);
        }
    }
}

void SwingCatAnimationController::SetAnimation(SwingCatAnimationType type) {
    engine::Animator* animator = _animator.Get();
    if (type == SwingCatAnimationType::NONE || !animator) {
        return;
    }
    animator->SetTrigger(TriggerHash(type));
}

engine::ParticleSystem* SwingCatAnimationController::HeadshotFX() const {
    return _headshotFX.Get();
}

// The new effect keeps its active state until the next switch, even if swing mode is already on.
void SwingCatAnimationController::SetHeadshotFX(engine::ParticleSystem* effect) {
    _headshotFX.Reset(effect);
}

// The two controllers are left out because Awake derives them at run time.
void SwingCatAnimationController::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_animator));
    visitor(ENGINE_FIELD(_disabledColliders));
    visitor(ENGINE_FIELD(_rendererObjects));
    visitor(ENGINE_FIELD(_swingAnimatorController));
    visitor(ENGINE_FIELD(_puppet));
    visitor(ENGINE_FIELD(_headshotFX));
}

}  // namespace game::Cat

ENGINE_REGISTER_COMPONENT(game::Cat::SwingCatAnimationController);
