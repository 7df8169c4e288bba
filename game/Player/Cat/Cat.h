/*
 * Gives other code one component through which to reach the cat's bodies, effects, puppet and
 * current state. The handles and subscriptions made in Awake and Start are given up in OnDestroy.
 * Accessors that return a pointer can give null when a field was not assigned, while those that
 * return a reference need the field to be set. _overInteractable is a plain flag, set from outside
 * and read by the input code.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/EventHandle.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PuppetMode.h"
#include "engine/rx/CompositeDisposable.h"
#include "game/Player/CameraRelated/Services/ICameraCat.h"
#include "game/Player/Cat/BodyPartType.h"
#include "game/Player/Cat/CatStateMachine/StateChangeData.h"
#include "game/World/GameLocations/LocationType.h"

namespace engine {
class Collider;
class Collision;
class ParticleSystem;
class PhysicsPuppet;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game::GameLocations {
class ILocationService;
class IPathService;
}  // namespace game::GameLocations

namespace game::Cat {

class CatAnimationEvents;
class CatState;
class ICatAnimationService;
class ICatStateMachine;
class ICatTapProcessor;
class IStateChangeRequest;
class SwingCatAnimationController;

// The root component of the cat template: the one handle on its bodies, colliders, effects, physics
// puppet, current state and state-change requests.
class Cat final : public CameraRelated::Services::ICameraCat,
                  public engine::Uses<ICatStateMachine, ICatTapProcessor, GameLocations::IPathService,
                                      ICatAnimationService, GameLocations::ILocationService>,
                  public engine::Component {
    ENGINE_COMPONENT(Cat)

public:
    // Seconds the puppet stays kinematic after a location load before it may turn Active.
    static constexpr float PUPPET_SETTLE_SECONDS = 0.65f;
    // Impulse along z given to a rigidbody that a foot touches on a layer of _feetCollisionMask.
    static constexpr float FEET_PUSH_IMPULSE = 10.0f;

    // Every part of the game asks the cat to change state this way; the current state decides.
    void StateChangeRequest(const IStateChangeRequest& request);
    // Forced idle, drag body kinematic, the cat put back on the path at floor height.
    void ForceResetPosition();
    // Snaps the cat onto the path without moving its bodies.
    void SetupForInteraction();
    void SetupCatPosition(const engine::Vector3& position);
    // Plays the dust when asked and not playing; stops it in every other case.
    void ShowDust(bool show);
    void SetInteractableStatus(bool status) { _overInteractable = status; }

    // Null when no state machine is injected, so callers must check before use.
    CatState* CurrentState() const;
    // Layer of the root body's object, by which the input code tells whether a press landed on the
    // cat.
    int CatLayer() const override;
    bool IsDragged() const override;
    bool IsInInteraction() const override;
    engine::Transform& CatRootRigidbodyTransform() const { return *_catRootRigidbodyTransform; }
    engine::ParticleSystem* PoisoningParticleSystem() const { return _poisoningParticleSystem.Get(); }
    engine::ParticleSystem* FallingParticleSystem() const { return _fallingParticleSystem.Get(); }
    engine::ParticleSystem* SleepingParticleSystem() const { return _sleepingParticleSystem.Get(); }
    engine::ParticleSystem* ApplyCustomizationParticleSystem() const {
        return _applyCustomizationParticleSystem.Get();
    }
    engine::ParticleSystem* Pee() const { return _pee.Get(); }
    engine::ParticleSystem* DustVFX() const { return _dustVFX.Get(); }
    // Must be assigned: ForceResetPosition also uses this body without a check.
    engine::Rigidbody& DragRigidbody() const { return *_dragRigidboby; }
    engine::Collider& CatCollider() const { return *_collider; }
    CatAnimationEvents* AnimationEvents() const { return _animationEvents.Get(); }
    engine::LayerMask DropCollisionMask() const { return _dropCollisionMask; }
    engine::PhysicsPuppet& Puppet() const { return *_puppet; }
    engine::Transform* DrinkPoint() const { return _drinkPoint.Get(); }
    SwingCatAnimationController* GetSwingCatAnimationController() const {
        return _swingCatAnimationController.Get();
    }
    const std::vector<engine::Ref<engine::Collider>>& FeetColliders() const { return _feetColliders; }
    // While true, releasing the pointer over the cat is not processed as a hit.
    bool OverInteractable() const { return _overInteractable; }
    void SetOverInteractable(bool value) { _overInteractable = value; }

    // Relays the state machine's change event.
    engine::Event<const StateChangeData&>& OnStateChanged() { return _onStateChanged; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(Cat);

private:
    void HandleHit(BodyPartType bodyPart, bool knockdown);
    void HandleStateChanged(const StateChangeData& data);
    // Cancels and drops the pending settle wait; a second call finds _cts empty and does nothing.
    void CancelPuppetSet();
    // Runs unawaited, so it can outlive the cat and checks for that after its wait.
    engine::Task<> OnLocationLoad(GameLocations::LocationType location);
    void OnFootContact(const engine::Collision& collision);
    void SetPuppetMode(engine::PuppetMode mode);

    engine::Ref<engine::Transform> _catRootRigidbodyTransform;
    engine::Ref<engine::Rigidbody> _dragRigidboby;
    engine::Ref<engine::ParticleSystem> _pee;
    engine::Ref<engine::ParticleSystem> _poisoningParticleSystem;
    engine::Ref<engine::ParticleSystem> _applyCustomizationParticleSystem;
    engine::Ref<engine::ParticleSystem> _fallingParticleSystem;
    engine::Ref<engine::ParticleSystem> _dustVFX;
    engine::Ref<engine::ParticleSystem> _sleepingParticleSystem;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<CatAnimationEvents> _animationEvents;
    engine::LayerMask _dropCollisionMask;
    engine::Ref<engine::PhysicsPuppet> _puppet;
    // Start hooks the contact event of each one; empty entries are skipped.
    std::vector<engine::Ref<engine::Collider>> _feetColliders;
    engine::LayerMask _feetCollisionMask;
    engine::Ref<engine::Transform> _drinkPoint;
    engine::Ref<SwingCatAnimationController> _swingCatAnimationController;

    // Holds the location subscription and the removal of each foot handler, all run by OnDestroy.
    engine::CompositeDisposable _disposables;
    // Set from a location load until a state change, another load or destruction cancels it, even
    // when the wait has already ended.
    std::optional<engine::CancellationTokenSource> _cts;
    bool _overInteractable = false;
    // Kept because removing a handler from an event needs the handle that Add returned.
    engine::EventHandle _stateChangedHandle;
    engine::EventHandle _hitHandle;
    engine::Event<const StateChangeData&> _onStateChanged;
};

}  // namespace game::Cat
