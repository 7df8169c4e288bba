/*
 * Runs a prop's state at play time: the timer that ends a temporary state, the particles shown
 * with it, and the puddle that grows and shrinks with ground contact. StateApplierService drives a
 * change by calling SetState first, then the timer, mesh, colour and VFX setters; when the timer
 * ends, Update calls back into that service with the follow-up state. Coal reuses the same base
 * and adds its smoke in Init. Delayed callbacks and collision subscriptions refer to the object,
 * so OnDestroy has to end them.
 */
#include "game/World/InteractableObjectsBase/StatableObject.h"

#include <exception>

#include "engine/assets/Template.h"
#include "engine/async/InvokeAfter.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/World/InteractableObjectsBase/IEffectAppliersService.h"
#include "game/World/InteractableObjectsBase/IStateApplierService.h"
#include "game/World/InteractableObjectsBase/LeftBehindParent.h"
#include "game/World/InteractableObjectsBase/TemplateSpawner.h"

namespace game::InteractableObjectsBase {

namespace {

constexpr float PUDDLE_SCALE = 0.12f;
constexpr float PUDDLE_TWEEN_SECONDS = 0.5f;
// Measured from the contact or its loss: a puddle starts to grow after 0.6 s and is full size at
// 0.6 + 0.5 = 1.1 s.
constexpr float PUDDLE_TWEEN_DELAY = 0.6f;
constexpr float VFX_START_DELAY = 0.3f;

}  // namespace

void StatableObject::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_objectType));
    v(ENGINE_FIELD(_objectUpdateType));
    v(ENGINE_FIELD(_trash));
    v(ENGINE_FIELD(_edible));
    v(ENGINE_FIELD(_canMaintainEffect));
    v(ENGINE_FIELD(_startEffect));
    v(ENGINE_FIELD(_meshFilter));
    v(ENGINE_FIELD(_vfxParent));
    v(ENGINE_FIELD(_objectCollider));
    v(ENGINE_FIELD(_id));
}

engine::ParticleSystem* StatableObject::CurrentVFX() const {
    return _currentVFX.Get();
}

void StatableObject::SetCurrentVFX(engine::ParticleSystem* vfx) {
    _currentVFX = vfx;
}

engine::GameObject* StatableObject::Puddle() const {
    return _puddle.Get();
}

// Prefers the collider set in the data and falls back to one on the same object. The result is
// null when neither exists, which callers must handle.
engine::Collider* StatableObject::ObjectCollider() const {
    if (engine::Collider* collider = _objectCollider.Get()) {
        return collider;
    }
    return GetComponent<engine::Collider>();
}

void StatableObject::Start() {
    // An effect given through SetInitEffect wins over the authored start effect, so a prop whose
    // effect was set beforehand is not given the start effect on top.
    if (_startEffect != EffectType::Blank && !_initEffect) {
        // A failing effect is logged and swallowed so that Init still runs.
        try {
            Get<IEffectAppliersService>()->ApplyEffect(_startEffect, *this);
        } catch (const std::exception& error) {
            engine::Log::Exception(error, "StatableObject " + Name());
        }
    }
    Init();
}

// Has to be called before Start to have any influence on the start effect. It records the effect
// without applying a state.
void StatableObject::SetInitEffect(EffectType effect) {
    _currentEffect = effect;
    _initEffect = true;
}

// Clears what the previous state left running and records the new one; the look and the timer are
// set afterwards by the caller. Calling it after SetStateTimer or SetVFX would undo them.
void StatableObject::SetState(StateType state) {
    // Going from Wet to Wet keeps the ground subscriptions; a change to another state drops them.
    if (state != StateType::Wet) {
        StopWaterObserving();
    }
    _currentState = state;
    StopStateTimer();
    engine::Transform* parent = _vfxParent.Get() ? _vfxParent.Get() : &GetTransform();
    if (parent->ChildCount() > 0) {
        if (engine::ParticleSystem* vfx = _currentVFX.Get()) {
            engine::Object::Destroy(vfx->GetGameObject());
        }
        _currentVFX = nullptr;
    }
}

// Restarts the count from zero, so a saved elapsed time must be put back with SetPassedTime after
// this call, not before.
void StatableObject::SetStateTimer(const StateSettings& settings) {
    _statePassedTime = 0;
    _timerSettings = settings;
    _timerRunning = true;
    _timerArmed = true;
}

void StatableObject::Update() {
    if (!_timerRunning) {
        return;
    }
    // The first Update after arming adds no time, so the frame that set the state does not count.
    // With Duration 1 and frames of 0.25 s, the first Update only disarms and the next four reach
    // 1.0, so the state changes on the fifth.
    if (_timerArmed) {
        _timerArmed = false;
        return;
    }
    _statePassedTime += engine::Time::DeltaTime();
    if (_statePassedTime < _timerSettings.Duration) {
        return;
    }
    _statePassedTime = 0;
    // Stop before applying: the next state may start its own timer, which a later stop would kill.
    // If the catalogue rejects the next state, the timer also stays off instead of trying again.
    StopStateTimer();
    Get<IStateApplierService>()->ApplyByType(*this, _timerSettings.StateAfterDeletion);
}

void StatableObject::SetMesh(const std::string& mesh) {
    // An empty name means that the state keeps the present mesh.
    if (mesh.empty()) {
        return;
    }
    engine::MeshFilter* filter = _meshFilter.Get() ? _meshFilter.Get() : GetComponent<engine::MeshFilter>();
    if (filter && !filter->SetMeshByName(mesh)) {
        engine::Log::Warning("StatableObject {0}: no mesh {1}", Name(), mesh);
    }
}

void StatableObject::SetColor(const engine::Color& color) {
    engine::MeshFilter* filter = _meshFilter.Get() ? _meshFilter.Get() : GetComponent<engine::MeshFilter>();
    // Colour goes to the object that holds the mesh, which can be a child, and to this object when
    // there is no mesh filter.
    engine::GameObject& owner = filter ? filter->GetGameObject() : GetGameObject();
    if (auto* renderer = owner.GetComponent<engine::MeshRenderer>()) {
        renderer->GetMaterial().SetColor(color);
    }
}

void StatableObject::SetVFX(engine::GameObject& vfx) {
    engine::Transform* parent = _vfxParent.Get() ? _vfxParent.Get() : &GetTransform();
    // Passing false keeps the local transform instead of the world pose; the position is then
    // zeroed so that the effect sits exactly on its parent.
    vfx.GetTransform().SetParent(parent, false);
    vfx.GetTransform().SetLocalPosition(engine::Vector3::zero);
    // The search includes inactive children. If none has a particle system, the current VFX
    // becomes null and nothing plays.
    _currentVFX = vfx.GetComponentInChildren<engine::ParticleSystem>(true);
    if (engine::ParticleSystem* particles = _currentVFX.Get()) {
        particles->Play();
    }
}

void StatableObject::PlayVFXDelayed() {
    // A new request replaces the pending one. Called at 0 s and again at 0.2 s, the first callback
    // finds its token cancelled at 0.3 s and the particles start at 0.5 s.
    if (_vfxDelay) {
        _vfxDelay->Cancel();
    }
    _vfxDelay = std::make_unique<engine::CancellationTokenSource>();
    engine::InvokeAfter(*this, VFX_START_DELAY, [this, token = _vfxDelay->Token()] {
        if (token.IsCancellationRequested()) {
            return;
        }
        // Looked up when the delay ends, so a VFX swapped in meanwhile is the one that plays.
        if (engine::ParticleSystem* vfx = _currentVFX.Get()) {
            vfx->Play();
        }
    });
}

void StatableObject::StopWaterObserving() {
    if (engine::Collider* collider = ObjectCollider()) {
        collider->CollisionEnter().Remove(_groundEnter);
        collider->CollisionExit().Remove(_groundExit);
    }
    _groundEnter = {};
    _groundExit = {};
}

void StatableObject::StartWaterObserving() {
    // Dropping the old handles first keeps a repeated call from subscribing twice, which would
    // handle one contact two times.
    StopWaterObserving();
    engine::Collider* collider = ObjectCollider();
    if (!collider) {
        engine::Log::Warning("StatableObject {0}: no collider to observe the ground", Name());
        return;
    }
    _groundEnter = collider->CollisionEnter().Add(this, &StatableObject::HandleGroundEnter);
    _groundExit = collider->CollisionExit().Add(this, &StatableObject::HandleGroundExit);
}

bool StatableObject::IsEnvironment(const engine::Collision& collision) {
    engine::GameObject* other = collision.GetGameObject();
    return other && other->Layer() == engine::LayerMask::NameToLayer("EnvironmentCollider");
}

void StatableObject::HandleGroundEnter(const engine::Collision& collision) {
    if (!IsEnvironment(collision)) {
        return;
    }
    if (engine::ParticleSystem* vfx = _currentVFX.Get()) {
        vfx->Stop();
    }
    // Completing a shrinking tween runs its callback, so the old puddle is destroyed before a new
    // one takes its place in _puddle.
    if (_puddleTween.IsActive()) {
        _puddleTween.Kill(true);
    }
    // The puddle template is an optional dependency; without it the particles still stop on
    // contact, but no puddle is made.
    const std::shared_ptr<engine::Template>& puddleTemplate = Get<engine::Optional<PuddleTemplate>>();
    if (!puddleTemplate) {
        return;
    }
    engine::Vector3 point =
        collision.ContactCount() > 0 ? collision.GetContact(0).point : GetTransform().Position();
    engine::InstantiateParams params;
    // The height is forced to 0 and the copy is turned 90 degrees about x to lie flat: a contact
    // at (2, 0.35, -1) gives a puddle at (2, 0, -1).
    params.position = engine::Vector3(point.x, 0, point.z);
    params.rotation = engine::Quaternion::Euler(90, 0, 0);
    params.parent = LeftBehindParent(GetTransform());
    engine::GameObject& puddle = SpawnTemplate(puddleTemplate, params);
    puddle.GetTransform().SetLocalScale(engine::Vector3::zero);
    _puddle = &puddle;
    _puddleTween = engine::Tweens::Scale(puddle.GetTransform(), PUDDLE_SCALE, PUDDLE_TWEEN_SECONDS)
                       .SetDelay(PUDDLE_TWEEN_DELAY);
}

void StatableObject::HandleGroundExit(const engine::Collision& collision) {
    if (!IsEnvironment(collision) || !_puddle.Get()) {
        return;
    }
    if (engine::ParticleSystem* vfx = _currentVFX.Get()) {
        vfx->Play();
    }
    // The growth is dropped without completing, so the puddle shrinks from the size it has reached
    // rather than jumping to full size.
    _puddleTween.Kill(false);
    engine::GameObject* puddle = _puddle.Get();
    _puddleTween = engine::Tweens::Scale(puddle->GetTransform(), 0.0f, PUDDLE_TWEEN_SECONDS)
                       .SetDelay(PUDDLE_TWEEN_DELAY)
                       .OnComplete([this, puddle = engine::Ref<engine::GameObject>(puddle)] {
                           if (engine::GameObject* shrunk = puddle.Get()) {
                               engine::Object::Destroy(*shrunk);
                           }
                           // Clears the member only if it still names the puddle that has just
                           // shrunk.
                           if (_puddle.Get() == puddle.Get()) {
                               _puddle = nullptr;
                           }
                       });
}

void StatableObject::OnDestroy() {
    if (_vfxDelay) {
        _vfxDelay->Cancel();
    }
    StopStateTimer();
    StopWaterObserving();
    // The tween is killed without completing because its callback uses this object.
    _puddleTween.Kill(false);
}

void Coal::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_appearParticle));
    v(ENGINE_FIELD(_smokeParticle));
}

engine::ParticleSystem* Coal::SmokeParticle() const {
    return _smokeParticle.Get();
}

engine::ParticleSystem* Coal::AppearParticle() const {
    return _appearParticle.Get();
}

void Coal::Init() {
    // Registers the authored smoke as the current VFX, so the base class handles it like a spawned
    // one.
    SetCurrentVFX(_smokeParticle.Get());
    if (engine::ParticleSystem* smoke = _smokeParticle.Get()) {
        smoke->Play();
    }
    // The appear particle is for coal made by burning; coal placed in the level just smokes.
    if (_createdFromWorld) {
        if (engine::ParticleSystem* appear = _appearParticle.Get()) {
            appear->Play();
        }
    }
}

}  // namespace game::InteractableObjectsBase

ENGINE_REGISTER_COMPONENT(game::InteractableObjectsBase::StatableObject);
ENGINE_REGISTER_COMPONENT(game::InteractableObjectsBase::Crate);
ENGINE_REGISTER_COMPONENT(game::InteractableObjectsBase::Coal);
