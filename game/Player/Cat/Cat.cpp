/*
 * Joins the cat's state machine, tap processor and physics puppet into one component. Awake starts
 * the state machine and listens to it and to the taps; a hit becomes a state-change request, and a
 * state change is raised again for the cat's own listeners. A location load freezes the puppet for
 * a short settling time, and a state change cancels that wait through the shared _cts. The
 * positioning methods place the cat with the help of the path that IPathService gives.
 */
#include "game/Player/Cat/Cat.h"

#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsPuppet.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/rx/Disposable.h"
#include "game/Player/Cat/CatAnimationEvents.h"
#include "game/Player/Cat/CatStateMachine/ICatStateMachine.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatHitRequest.h"
#include "game/Player/Cat/CatStateMachine/States/CatDragState.h"
#include "game/Player/Cat/CatStateMachine/States/CatInteractionState.h"
#include "game/Player/Cat/CatTapProcessor/ICatTapProcessor.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/Player/Cat/SwingCatAnimationController.h"
#include "game/World/GameLocations/ILocationService.h"
#include "game/World/GameLocations/IPathService.h"

namespace game::Cat {

void Cat::Awake() {
    if (!Get<ICatStateMachine>()) {
        return;
    }
    // Started before the subscription below, so a state change raised inside Start does not reach
    // HandleStateChanged.
    Get<ICatStateMachine>()->Start(*this);
    _stateChangedHandle = Get<ICatStateMachine>()->OnStateChanged().Add(this, &Cat::HandleStateChanged);
    _hitHandle = Get<ICatTapProcessor>()->OnHit().Add(this, &Cat::HandleHit);
}

void Cat::Start() {
    if (Get<GameLocations::ILocationService>()) {
        _disposables.Add(Get<GameLocations::ILocationService>()->CurrentLocation().Subscribe(
            [this](GameLocations::LocationType location) { OnLocationLoad(location).Forget(); }));
    }
    for (const engine::Ref<engine::Collider>& foot : _feetColliders) {
        engine::Collider* collider = foot.Get();
        if (!collider) {
            continue;
        }
        const engine::EventHandle handle = collider->CollisionEnter().Add(this, &Cat::OnFootContact);
        // The foot is captured as a Ref copy and looked up again on disposal, so a collider
        // destroyed before the cat is skipped.
        _disposables.Add(engine::Disposable::Create([foot, handle] {
            if (engine::Collider* c = foot.Get()) {
                c->CollisionEnter().Remove(handle);
            }
        }));
    }
}

void Cat::OnDestroy() {
    CancelPuppetSet();
    _disposables.Dispose();
    if (Get<ICatStateMachine>()) {
        Get<ICatStateMachine>()->OnStateChanged().Remove(_stateChangedHandle);
        Get<ICatTapProcessor>()->OnHit().Remove(_hitHandle);
    }
}

void Cat::StateChangeRequest(const IStateChangeRequest& request) {
    if (Get<ICatStateMachine>()) {
        Get<ICatStateMachine>()->RequestChangeState(request);
    }
}

void Cat::HandleHit(BodyPartType bodyPart, bool knockdown) {
    StateChangeRequest(CatHitRequest{bodyPart, knockdown});
}

void Cat::HandleStateChanged(const StateChangeData& data) {
    // Without this, a settle wait begun under the old state could still turn the puppet Active
    // under the new one.
    CancelPuppetSet();
    _onStateChanged.Raise(data);
}

void Cat::CancelPuppetSet() {
    if (_cts) {
        _cts->Cancel();
        _cts->Dispose();
        _cts.reset();
    }
}

// Holds the puppet kinematic for PUPPET_SETTLE_SECONDS, then makes it Active unless the cat is
// interacting. A second load 0.3 s after the first cancels the first wait and starts a full 0.65 s
// of its own, so the puppet turns Active 0.95 s after the first load.
engine::Task<> Cat::OnLocationLoad(GameLocations::LocationType /*location*/) {
    CancelPuppetSet();
    _cts.emplace();
    const engine::CancellationToken token = _cts->Token();
    // The cat can be destroyed during the wait, so after co_await only the pointer from this Ref
    // is used, not this.
    engine::Ref<Cat> self(this);
    SetPuppetMode(engine::PuppetMode::Kinematic);
    const engine::WaitStatus status = co_await engine::Delay(PUPPET_SETTLE_SECONDS, token).NoThrow();
    Cat* cat = self.Get();
    if (!cat) {
        co_return;
    }
    if (status == engine::WaitStatus::Canceled) {
        cat->SetPuppetMode(engine::PuppetMode::Kinematic);
        co_return;
    }
    const bool interacting = dynamic_cast<CatInteractionState*>(cat->CurrentState()) != nullptr;
    cat->SetPuppetMode(interacting ? engine::PuppetMode::Kinematic : engine::PuppetMode::Active);
}

void Cat::SetPuppetMode(engine::PuppetMode mode) {
    if (engine::PhysicsPuppet* puppet = _puppet.Get()) {
        puppet->SetMode(mode);
    }
}

void Cat::OnFootContact(const engine::Collision& collision) {
    engine::GameObject* other = collision.GetGameObject();
    engine::Rigidbody* body = collision.GetRigidbody();
    if (!other || !body || !_feetCollisionMask.Contains(other->Layer())) {
        return;
    }
    // An impulse is divided by the mass: 10 on a body of mass 2 adds a speed of 5 along z.
    body->AddForce(engine::Vector3(0, 0, FEET_PUSH_IMPULSE), engine::ForceMode::Impulse);
}

void Cat::ForceResetPosition() {
    Get<ICatAnimationService>()->SetCatAnimation(CatAnimation::FORCE_IDLE, false).Forget();
    _dragRigidboby->SetIsKinematic(true);
    const engine::Vector3 drag = _dragRigidboby->Position();
    const engine::Vector3 onPath = Get<GameLocations::IPathService>()->GetPositionOnPath(drag);
    // Only z comes from the path: with the drag body at (3, 2, 1) and a path point whose z is 0.5,
    // the cat goes to (3, 0, 0.5).
    GetTransform().SetPosition({drag.x, 0.0f, onPath.z});
}

void Cat::SetupForInteraction() {
    engine::Transform& root = *_catRootRigidbodyTransform;
    engine::Transform* parent = root.Parent();
    // Detached with its world pose kept, so that moving the cat below does not carry the bodies
    // along; the old parent is put back afterwards.
    root.SetParent(nullptr, true);
    const engine::Vector3 rootPosition = root.Position();
    const engine::Vector3 onPath =
        Get<GameLocations::IPathService>()->GetPositionOnPath(GetTransform().Position());
    // A cat at (0, 0, 0) with its root at (2, 1, 0) and a path z of 0.5 moves to (2, 0, 0.5).
    GetTransform().SetPosition({rootPosition.x, GetTransform().Position().y, onPath.z});
    root.SetParent(parent, true);
}

void Cat::SetupCatPosition(const engine::Vector3& position) {
    const engine::Vector3 onPath = Get<GameLocations::IPathService>()->GetPositionOnPath(position);
    GetTransform().SetPosition({onPath.x, position.y, onPath.z});
}

void Cat::ShowDust(bool show) {
    engine::ParticleSystem* dust = _dustVFX.Get();
    if (!dust) {
        return;
    }
    if (show && !dust->IsPlaying()) {
        dust->Play();
    } else {
        dust->Stop();
    }
}

// Null without a state machine; the dynamic_casts below then give null as well, so IsDragged and
// IsInInteraction answer false.
CatState* Cat::CurrentState() const {
    return Get<ICatStateMachine>() ? Get<ICatStateMachine>()->CurrentState() : nullptr;
}

int Cat::CatLayer() const {
    return _catRootRigidbodyTransform->GetGameObject().Layer();
}

bool Cat::IsDragged() const {
    return dynamic_cast<CatDragState*>(CurrentState()) != nullptr;
}

bool Cat::IsInInteraction() const {
    return dynamic_cast<CatInteractionState*>(CurrentState()) != nullptr;
}

// Visits the references and masks set from outside; event handles, subscriptions and the
// cancellation source belong to a running cat and are left out.
void Cat::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_catRootRigidbodyTransform));
    visitor(ENGINE_FIELD(_dragRigidboby));
    visitor(ENGINE_FIELD(_pee));
    visitor(ENGINE_FIELD(_poisoningParticleSystem));
    visitor(ENGINE_FIELD(_applyCustomizationParticleSystem));
    visitor(ENGINE_FIELD(_fallingParticleSystem));
    visitor(ENGINE_FIELD(_dustVFX));
    visitor(ENGINE_FIELD(_sleepingParticleSystem));
    visitor(ENGINE_FIELD(_collider));
    visitor(ENGINE_FIELD(_animationEvents));
    visitor(ENGINE_FIELD(_dropCollisionMask));
    visitor(ENGINE_FIELD(_puppet));
    visitor(ENGINE_FIELD(_feetColliders));
    visitor(ENGINE_FIELD(_feetCollisionMask));
    visitor(ENGINE_FIELD(_drinkPoint));
    visitor(ENGINE_FIELD(_swingCatAnimationController));
}

}  // namespace game::Cat

ENGINE_REGISTER_COMPONENT(game::Cat::Cat);
