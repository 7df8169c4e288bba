/*
 * Follows the dragged cat and hands it to the place found for it on release. Once the cat has
 * spawned, the component listens to the rigidbody connector: a connected cat body starts a
 * per-frame SearchStep, and its release ends the search and calls Interact on the place found
 * last. That place is carried between the steps in _catInteractable, so the release does no cast
 * of its own. Code that drops or replaces it hides its outline first.
 */
#include "game/World/CatInteractableObjectsBase/CatInteractableFinder.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/rx/FrameStreams.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatStateMachine/States/CatDragState.h"
#include "game/World/CatInteractableObjectsBase/BreakableCatInteractableObject.h"
#include "game/World/CatInteractableObjectsBase/ICatInteractable.h"
#include "game/World/CatInteractableObjectsBase/IRestrictedPlace.h"
#include "game/World/InteractableObjectsBase/InteractableOutline.h"

namespace game::CatInteractableObjectsBase {

void CatInteractableFinder::OwnFields(engine::FieldVisitor& v) {
    // The mask picks the colliders that both the sweep and the overlap test can see, so a place on
    // another layer is not found.
    v(ENGINE_FIELD(_needLayerMask));
}

void CatInteractableFinder::Start() {
    if (engine::Camera* camera = Get<Core::SceneEnvironment::SceneEnvironmentProvider>()->GetCamera()) {
        _cameraTransform = &camera->GetTransform();
    }
    StartAsync().Forget();
}

engine::Task<> CatInteractableFinder::StartAsync() {
    // The wait may outlast this component; self tells whether its members can still be touched.
    engine::Ref<CatInteractableFinder> self(this);
    Cat::Cat* cat = co_await Get<Cat::ISpawnCatService>()->GetCatAsync(DestroyToken());
    if (!self.Get()) {
        co_return;
    }
    _cat = cat;
    // Subscribed only once the cat is known, as IsCat refuses every body without it.
    auto connector = Get<Cat::PropsInteraction::IRigidbodyConnectorService>();
    _connectedHandle = connector->BodyConnected().Add(this, &CatInteractableFinder::HandleBodyConnected);
    _releasedHandle = connector->BodyReleased().Add(this, &CatInteractableFinder::HandleBodyReleased);
}

void CatInteractableFinder::OnDestroy() {
    if (_everyUpdateDisposable) {
        _everyUpdateDisposable->Dispose();
        _everyUpdateDisposable.reset();
    }
    _isActiveFinder = false;
    // The handlers are bound to this object, so they must leave the connector with it.
    if (const auto& connector = Get<Cat::PropsInteraction::IRigidbodyConnectorService>()) {
        connector->BodyConnected().Remove(_connectedHandle);
        connector->BodyReleased().Remove(_releasedHandle);
    }
}

ICatInteractable* CatInteractableFinder::PlaceOf(const engine::GameObject& object) {
    // The collider's object, else the nearest ancestor: a ride's collider may sit on its moving part.
    for (const engine::Transform* at = &object.GetTransform(); at; at = at->Parent()) {
        if (auto* place = at->GetGameObject().GetComponent<ICatInteractable>()) {
            return place;
        }
    }
    return nullptr;
}

ICatInteractable* CatInteractableFinder::FoundInteractable() const {
    // A cross-cast from the stored component, giving null when nothing is stored or the place was
    // destroyed.
    return dynamic_cast<ICatInteractable*>(_catInteractable.Get());
}

bool CatInteractableFinder::IsCat(const engine::Rigidbody* rigidbody) const {
    const Cat::Cat* cat = _cat.Get();
    // The connector releases the cat with its drag body, which lies outside the cat's layer.
    return rigidbody && cat &&
           (rigidbody->GetGameObject().Layer() == cat->CatLayer() || rigidbody == &cat->DragRigidbody());
}

void CatInteractableFinder::HandleBodyConnected(engine::Rigidbody* rigidbody) {
    // A second cat body connected during a search is ignored, and the cast goes on from the first.
    if (!IsCat(rigidbody) || _isActiveFinder) {
        return;
    }
    _castStart = &rigidbody->GetTransform();
    _isActiveFinder = true;
    engine::Log::Info("CatInteractableFinder: searching under the dragged cat");
    _everyUpdateDisposable = engine::EveryUpdate(*this).Subscribe([this](engine::Unit) { SearchStep(); });
}

void CatInteractableFinder::SearchStep() {
    Cat::Cat* cat = _cat.Get();
    engine::Transform* start = _castStart.Get();
    // Leaving the drag state does not end the search: the step only drops what it found, and can
    // find again if the state returns before the release.
    if (!cat || !start || !dynamic_cast<Cat::CatDragState*>(Get<Cat::ICatStateMachine>()->CurrentState())) {
        Clear();
        return;
    }
    const engine::Vector3 s = start->Position();
    // The capsule stands upright above the body: for a body at height 2 its axis runs from 2.1 to
    // 3.4 and, with the radius of 0.4, it covers 1.7 to 3.8.
    const engine::Vector3 p1 = s + engine::Vector3::up * CAPSULE_START_OFFSET;
    const engine::Vector3 p2 = s + engine::Vector3::up * CAPSULE_END_OFFSET;
    // Without a camera the sweep goes along world forward. With one it follows the line from the
    // camera through the middle of the axis, 0.75 above the body, so it reaches what lies behind
    // the cat on screen.
    engine::Vector3 direction = engine::Vector3::forward;
    if (engine::Transform* camera = _cameraTransform.Get()) {
        const engine::Vector3 toMiddle = (p1 + p2) * 0.5f - camera->Position();
        direction = toMiddle.Magnitude() > 0.00001f ? toMiddle.Normalized() : engine::Vector3::zero;
    }
    engine::RaycastHit hit;
    const bool hitSomething = engine::Physics::CapsuleCast(p1, p2, CAPSULE_RADIUS, direction, &hit,
                                                           engine::Mathf::Infinity, _needLayerMask);
    // Only the first collider hit counts: when neither it nor its ancestors hold a place, the
    // sweep gives nothing, even if a place lies farther on.
    ICatInteractable* found = hitSomething && hit.collider ? PlaceOf(hit.collider->GetGameObject()) : nullptr;
    if (!found) {
        // A place the capsule already overlaps where the cast starts is one the sweep cannot report.
        for (engine::Collider* collider :
             engine::Physics::OverlapCapsule(p1, p2, CAPSULE_RADIUS, _needLayerMask)) {
            if (collider && (found = PlaceOf(collider->GetGameObject())) != nullptr) {
                break;
            }
        }
    }
    if (!found) {
        Clear();
        return;
    }
    ICatInteractable* previous = FoundInteractable();
    // The old place has to lose its outline here, since _catInteractable is about to be
    // overwritten.
    if (previous && previous != found) {
        SetOutline(*previous, false);
    }
    const bool canInteract = Get<Cat::ICatInputProcessor>()->CanInteract();
    _catInteractable = dynamic_cast<engine::Component*>(found);
    if (canInteract) {
        // The outline shows for a broken place too. The status set below only informs the cat; the
        // release calls Interact without looking at it.
        SetOutline(*found, true);
        bool usable = true;
        if (const auto* breakable = dynamic_cast<BreakableCatInteractableObject*>(found)) {
            usable = !breakable->IsBroken();
        }
        if (auto* restricted = dynamic_cast<IRestrictedPlace*>(found)) {
            usable = !restricted->CheckPropertiesRequirements();
        }
        cat->SetInteractableStatus(usable);
    } else {
        SetOutline(*found, false);
        // With the place forgotten, a release at this point calls no Interact.
        _catInteractable = nullptr;
        cat->SetInteractableStatus(false);
    }
}

void CatInteractableFinder::HandleBodyReleased(engine::Rigidbody* rigidbody, bool) {
    if (!IsCat(rigidbody)) {
        return;
    }
    // IsCat has just proved that _cat is set. This also runs for a release without a search, and
    // it comes before the place's Interact.
    _cat->SetupForInteraction();
    if (!_isActiveFinder) {
        return;
    }
    _isActiveFinder = false;
    if (_everyUpdateDisposable) {
        _everyUpdateDisposable->Dispose();
        _everyUpdateDisposable.reset();
    }
    if (ICatInteractable* found = FoundInteractable()) {
        engine::Log::Info("CatInteractableFinder: the cat is dropped on " +
                          _catInteractable->GetGameObject().Name());
        found->Interact();
    }
    Clear();
}

// Leaves the subscription and _isActiveFinder alone, because SearchStep calls it on a miss and the
// search must go on.
void CatInteractableFinder::Clear() {
    if (Cat::Cat* cat = _cat.Get()) {
        cat->SetInteractableStatus(false);
    }
    if (ICatInteractable* found = FoundInteractable()) {
        SetOutline(*found, false);
    }
    _catInteractable = nullptr;
}

void CatInteractableFinder::SetOutline(ICatInteractable& interactable, bool shown) {
    // A place may have no outline; it is still found and used.
    if (InteractableObjectsBase::InteractableOutline* outline = interactable.InteractableOutline()) {
        if (shown) {
            outline->ShowOutline();
        } else {
            outline->HideOutline();
        }
    }
}

}  // namespace game::CatInteractableObjectsBase

ENGINE_REGISTER_COMPONENT(game::CatInteractableObjectsBase::CatInteractableFinder);
