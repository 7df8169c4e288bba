/*
 * Declares the stateful prop and its two special kinds. Authored fields come from data, while the
 * current state, effect, timer and puddle live only at run time. The setters are building blocks:
 * IStateApplierService combines them into a full state change, and outside code that calls
 * SetState alone gets no new mesh, colour, timer or VFX. Objects and components are held through
 * Ref and must be checked for null on use.
 */
#pragma once

#include <string>

#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Id.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/tween/Tween.h"
#include "game/World/InteractableObjectsBase/IEffectAppliersService.h"
#include "game/World/InteractableObjectsBase/IStateApplierService.h"
#include "game/World/InteractableObjectsBase/ObjectConfigs.h"

namespace engine {
class Collider;
class Collision;
class GameObject;
class MeshFilter;
class ParticleSystem;
class Template;
class Transform;
}  // namespace engine

namespace game::InteractableObjectsBase {

// Keep this text equal to the one in PuddleTemplate below, since the alias spells out its own
// literal.
inline constexpr const char* WATER_PUDDLE_ID = "WaterPuddle";
using PuddleTemplate = engine::Id<engine::Template, "WaterPuddle">;

// A prop with a physical state and the effect it carries: its kind, its restore class, its id, its state
// timer, the puddle it leaves when wet.
class StatableObject
    : public engine::Component,
      public engine::Uses<IStateApplierService, IEffectAppliersService, engine::Optional<PuddleTemplate>> {
public:
    ENGINE_COMPONENT(StatableObject)
    ENGINE_FIELDS(StatableObject);

    ObjectType GetObjectType() const noexcept { return _objectType; }
    ObjectUpdateType GetObjectUpdateType() const noexcept { return _objectUpdateType; }
    bool Trash() const noexcept { return _trash; }
    // Food that the street's homeless man eats (while its state is Blank).
    bool Edible() const noexcept { return _edible; }
    bool CanMaintainEffect() const noexcept { return _canMaintainEffect; }
    // Empty for a prop that is not tracked for restoring; burning such a prop does not notify the
    // restore service.
    const std::string& Id() const noexcept { return _id; }
    StateType CurrentState() const noexcept { return _currentState; }
    EffectType CurrentEffect() const noexcept { return _currentEffect; }
    // Seconds spent in the present temporary state; goes back to 0 when a timer starts or runs
    // out.
    float StatePassedTime() const noexcept { return _statePassedTime; }
    engine::ParticleSystem* CurrentVFX() const;
    bool StateTimerRunning() const noexcept { return _timerRunning; }
    // Null until the first ground contact makes a puddle, and again once it has shrunk away.
    engine::GameObject* Puddle() const;
    engine::Collider* ObjectCollider() const;

    // Hook for derived kinds, called at the end of Start, after the start effect has been tried.
    virtual void Init() {}
    void SetState(StateType state);
    void SetEffect(EffectType effect) { _currentEffect = effect; }
    // Sets the carried effect and skips the start effect.
    void SetInitEffect(EffectType effect);
    // Copies the settings, so the source record need not outlive the timer.
    void SetStateTimer(const StateSettings& settings);
    void SetID(std::string id) { _id = std::move(id); }
    void SetMesh(const std::string& mesh);
    void SetColor(const engine::Color& color);
    void SetVFX(engine::GameObject& vfx);
    // May be called repeatedly. Without a collider it logs a warning and observes nothing.
    void StartWaterObserving();
    // Changes the count but does not start the timer.
    void SetPassedTime(float seconds) { _statePassedTime = seconds; }
    void PlayVFXDelayed();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    // Replaces the reference without playing the new particles or destroying the old ones.
    void SetCurrentVFX(engine::ParticleSystem* vfx);

    ObjectType _objectType = ObjectType::Blank;
    ObjectUpdateType _objectUpdateType = ObjectUpdateType::Rare;

private:
    // Leaves the elapsed time and settings in place, so Update can still read the follow-up state
    // after stopping.
    void StopStateTimer() { _timerRunning = false; }
    void StopWaterObserving();
    void HandleGroundEnter(const engine::Collision& collision);
    void HandleGroundExit(const engine::Collision& collision);
    static bool IsEnvironment(const engine::Collision& collision);

    bool _trash = false;
    bool _edible = false;
    bool _canMaintainEffect = false;
    EffectType _startEffect = EffectType::Blank;
    engine::Ref<engine::MeshFilter> _meshFilter;
    // Null means that VFX are parented to the prop's own transform.
    engine::Ref<engine::Transform> _vfxParent;
    engine::Ref<engine::Collider> _objectCollider;
    std::string _id;

    StateType _currentState = StateType::Blank;
    EffectType _currentEffect = EffectType::Blank;
    float _statePassedTime = 0;
    engine::Ref<engine::ParticleSystem> _currentVFX;
    bool _timerRunning = false;
    // True between arming and the first Update after it, which is skipped.
    bool _timerArmed = false;
    StateSettings _timerSettings;
    // Both handles must be removed from the same collider they were added to, so the collider
    // should not change while observing.
    engine::EventHandle _groundEnter;
    engine::EventHandle _groundExit;
    engine::Ref<engine::GameObject> _puddle;
    // One tween serves both growing and shrinking, so starting either must first end the other.
    engine::Tween _puddleTween;
    // Set by SetInitEffect and never cleared; it makes Start skip _startEffect.
    bool _initEffect = false;
    // Cancels the latest delayed play; null until PlayVFXDelayed is first called.
    std::unique_ptr<engine::CancellationTokenSource> _vfxDelay;
};

// A plain crate or box.
class Crate final : public StatableObject {
public:
    ENGINE_COMPONENT(Crate)
};

// What a burned prop leaves: it smokes, and plays its appear particle when made by burning.
class Coal final : public StatableObject {
public:
    ENGINE_COMPONENT(Coal)
    ENGINE_FIELDS(Coal);

    void SetCreatedFromWorld(bool value) noexcept { _createdFromWorld = value; }
    bool CreatedFromWorld() const noexcept { return _createdFromWorld; }
    engine::ParticleSystem* SmokeParticle() const;
    engine::ParticleSystem* AppearParticle() const;
    void Init() override;

private:
    engine::Ref<engine::ParticleSystem> _appearParticle;
    engine::Ref<engine::ParticleSystem> _smokeParticle;
    // Must be set before Start, because Init reads it once.
    bool _createdFromWorld = false;
};

}  // namespace game::InteractableObjectsBase
