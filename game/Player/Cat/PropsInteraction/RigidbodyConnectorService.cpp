/*
 * Carries whatever the finger holds from press to release. HandleInput stores the pointer position
 * and routes the event: PointerDown either hands the cat to ICatInputProcessor or attaches a prop
 * to the connector joint, Pointer moves the held one along the location's path, and PointerUp
 * undoes the set-up and reports the release. _isCatConnected and _jointedRigidbody tell the two
 * cases apart, so the later calls depend on what the press left in them. Initialize has to run
 * first, since it finds the joint and starts waiting for the cat; props can be dragged before the
 * cat arrives.
 */
#include "game/Player/Cat/PropsInteraction/RigidbodyConnectorService.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/async/Wait.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/MissingReferenceError.h"
#include "engine/core/OperationCanceled.h"
#include "engine/core/Time.h"
#include "engine/core/TimeSpan.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsPuppet.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Monetisation/Customization/CustomizationService.h"
#include "game/Monetisation/Customization/ICustomizable.h"
#include "game/Player/CameraRelated/Services/ICollectableObjectMovementService.h"
#include "game/Player/CameraRelated/Services/IOffsetCameraService.h"
#include "game/Player/CameraRelated/Services/IOverlayRendererService.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatInputProcessor/ICatInputProcessor.h"
#include "game/Player/Cat/PropsInteraction/FreezeRotationObject.h"
#include "game/Player/Cat/PropsInteraction/PickLocker.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/World/GameLocations/IFireAlarmStateService.h"
#include "game/World/GameLocations/ILocationService.h"
#include "game/World/GameLocations/IPathService.h"
#include "game/World/GameLocations/IWindowStateService.h"
#include "game/World/InteractableObjectsBase/InteractableFinder.h"

namespace game::Cat::PropsInteraction {

namespace {

constexpr float DRAG_ROTATION_DURATION = 0.5f;
constexpr float ROLLBACK_HEIGHT = 0.8f;
constexpr float ROLLBACK_DURATION = 0.2f;

ICustomizable* CustomizableOf(const engine::Rigidbody& body) {
    return body.GetGameObject().GetComponent<ICustomizable>();
}

}  // namespace

RigidbodyConnectorService::~RigidbodyConnectorService() {
    // Ends the token even if Dispose never ran, because both coroutines use this after their wait.
    _lifetime.End();
}

void RigidbodyConnectorService::Initialize() {
    _smoothMovement = true;
    _connectorJoint = Get<Core::SceneEnvironment::SceneEnvironmentProvider>()->GetConnectorJoint();
    _connectorRigidbody = _connectorJoint ? _connectorJoint->GetComponent<engine::Rigidbody>() : nullptr;
    StartObserving(_lifetime.Token()).Forget();
}

void RigidbodyConnectorService::Dispose() {
    _tween.Kill();
    _propsRotationTween.Kill();
    // A held cat or prop is let go as in a normal release; with no body under the finger nothing
    // can be worn. The token ends last.
    PointerUp(engine::Vector3::zero, nullptr);
    _lifetime.End();
}

engine::Task<> RigidbodyConnectorService::StartObserving(engine::CancellationToken token) {
    Cat* cat = nullptr;
    try {
        cat = co_await Get<ISpawnCatService>()->GetCatAsync(token);
    } catch (const engine::OperationCanceled&) {
        // Cancellation is a normal end here: the service is going away before a cat came, so _cat
        // stays empty.
        co_return;
    }
    _cat = cat;
}

Cat* RigidbodyConnectorService::CurrentCat() const {
    return _cat.Get();
}

float RigidbodyConnectorService::GetObjectMoveSpeed(float distance) {
    // Cubic ease-out on the distance left, scaled by MOVING_SPEED: distance 0 gives 0, 0.5 gives 1
    // - 0.125 = 0.875 of it, and 1 or more gives the full speed. The clamp is needed because past
    // 1 the cube turns negative and the factor would exceed 1.
    return engine::Mathf::Clamp(1.0f - std::pow(1.0f - distance, 3.0f), 0.0f, 1.0f) * MOVING_SPEED;
}

void RigidbodyConnectorService::SetJointedRigidbody(engine::Rigidbody* rigidbody) {
    _jointedRigidbody = rigidbody;
    // Starts the clock that ReleaseBody reads to tell a click from a drag.
    _lastConnectedTime = engine::Clock::Now();
    if (_connectorJoint) {
        _connectorJoint->SetConnectedBody(rigidbody);
    }
}

void RigidbodyConnectorService::SetJointedCustomizable(engine::Rigidbody* rigidbody) {
    if (rigidbody) {
        SetupConnector(*rigidbody);
    }
}

void RigidbodyConnectorService::HandleInput(const InputRelated::InputData& data) {
    // Stored before the switch, so handlers raised by a press or release already find the new
    // position.
    _lastPointerPosition = data.Position();
    switch (data.TriggerType()) {
        case InputRelated::InputTriggerType::PointerDown:
            PointerDown(data.Position(), data.Rigidbody());
            break;
        case InputRelated::InputTriggerType::PointerUp:
            PointerUp(data.Position(), data.Rigidbody());
            break;
        case InputRelated::InputTriggerType::Drag:
            Pointer(data.Position());
            break;
        default:
            break;
    }
}

void RigidbodyConnectorService::ForceRelease(engine::Rigidbody* rigidbody) {
    PointerUp(engine::Vector3::zero, rigidbody);
}

bool RigidbodyConnectorService::PointerDownNotAllowed(const engine::Rigidbody& body) const {
    if (body.GetGameObject().Layer() == engine::LayerMask::NameToLayer(INTERACTABLE_LAYER_NAME)) {
        return true;
    }
    // A signalling alarm or an open window blocks picking up the cat and props alike; a scene
    // lacking either service skips that test.
    if (Get<GameLocations::IFireAlarmStateService>() &&
        Get<GameLocations::IFireAlarmStateService>()->CurrentFireAlarmState().Value() ==
            GameLocations::FireAlarmState::SIGNAL) {
        return true;
    }
    return Get<IWindowStateService>() &&
           Get<IWindowStateService>()->CurrentWindowState().Value() == WindowState::OPENED;
}

void RigidbodyConnectorService::PointerDown(const engine::Vector3& position, engine::Rigidbody* body) {
    if (!body || PointerDownNotAllowed(*body)) {
        return;
    }
    if (auto* locker = body->GetGameObject().GetComponent<PickLocker>(); locker && locker->IsLocked()) {
        locker->ShakeAnimation();
        return;
    }
    Cat* cat = CurrentCat();
    if (cat && body->GetGameObject().Layer() == cat->CatLayer()) {
        Get<CameraRelated::Services::IOffsetCameraService>()->Connect(body->GetTransform());
        Get<ICatInputProcessor>()->PointerDown(position, body);
        // The cat is not put on the joint, and _jointedRigidbody stays as it was; this flag alone
        // makes Pointer and PointerUp take the cat's branch.
        _isCatConnected = true;
        _bodyConnected.Raise(body);
        return;
    }
    if (cat) {
        // Undone by PointerUp, which returns the puppet to Kinematic.
        cat->Puppet().SetMode(engine::PuppetMode::Active);
    }
    if (_connectorJoint) {
        // The joint goes to the finger before the body is attached, so the prop is not pulled
        // towards where the joint was left.
        _connectorJoint->GetTransform().SetPosition(position);
    }
    if (_connectorRigidbody) {
        _connectorRigidbody->SetPosition(position);
    }
    SetupConnector(*body);
    _bodyConnected.Raise(body);
}

void RigidbodyConnectorService::SetupConnector(engine::Rigidbody& body) {
    // Must come before EnableOverlayDrag, which compares _jointedRigidbody with its own body after
    // its wait.
    SetJointedRigidbody(&body);
    _isCatConnected = false;
    // Makes the next Pointer call jump straight to the target instead of easing.
    _smoothMovement = false;
    FreezePropsRotation(body);
    EnableOverlayDrag(engine::Ref<engine::Rigidbody>(&body), _lifetime.Token()).Forget();
    if (ICustomizable* customizable = CustomizableOf(body)) {
        customizable->Connect();
    }
    body.SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
    Get<CameraRelated::Services::IOffsetCameraService>()->Connect(body.GetTransform());
}

void RigidbodyConnectorService::FreezePropsRotation(engine::Rigidbody& body) {
    auto* freeze = body.GetGameObject().GetComponent<FreezeRotationObject>();
    if (!freeze) {
        return;
    }
    // Set even with UseCurrentRotation, which only skips the turn below; PointerUp lifts the
    // freeze.
    body.SetFreezeRotation(true);
    if (freeze->UseCurrentRotation()) {
        return;
    }
    _propsRotationTween.Kill();
    // The tween runs for half a second and may outlive the prop, so its callbacks go through a
    // Ref; once that is empty the getter gives identity and the setter does nothing.
    engine::Ref<engine::Rigidbody> ref(&body);
    _propsRotationTween =
        engine::Tweens::To([ref] { return ref ? ref->Rotation() : engine::Quaternion::identity; },
                           [ref](const engine::Quaternion& rotation) {
                               if (ref) {
                                   ref->MoveRotation(rotation);
                               }
                           },
                           engine::Quaternion::Euler(freeze->DragRotation().x, freeze->DragRotation().y,
                                                     freeze->DragRotation().z),
                           DRAG_ROTATION_DURATION);
    _propsRotationTween.SetLink(body);
}

// Readies the prop before the wait, then hides its collider and turns the overlay camera on at the
// end of the frame. The body comes as a Ref because the prop may be destroyed during the wait.
engine::Task<> RigidbodyConnectorService::EnableOverlayDrag(engine::Ref<engine::Rigidbody> body,
                                                            engine::CancellationToken token) {
    body->SetIsKinematic(false);
    auto* finder = body->GetGameObject().GetComponent<InteractableFinder>();
    // Also set to null when the prop has no finder, so PointerUp cannot stop the finder of an
    // earlier prop.
    _interactableFinder = finder;
    if (finder) {
        finder->FindInteractable();
    }
    const engine::WaitStatus status = co_await engine::EndOfFrame(token).NoThrow();
    // A prop let go (or taken over) before the end of the frame keeps its collider and the overlay camera
    // stays off: the release that would undo them has already run.
    if (status != engine::WaitStatus::Completed || !body || _jointedRigidbody.Get() != body.Get()) {
        co_return;
    }
    if (!IsOverlayLayer(body->GetGameObject().Layer())) {
        co_return;
    }
    _jointedCollider = body->GetGameObject().GetComponent<engine::Collider>();
    if (_jointedCollider) {
        _jointedCollider->SetEnabled(false);
    }
    Get<CameraRelated::Services::IOverlayRendererService>()->SetOverlayCameraState(true);
}

bool RigidbodyConnectorService::IsOverlayLayer(int layer) const {
    const std::vector<int>& layers = Get<CameraRelated::Services::IOverlayRendererService>()->OverlayLayers();
    return std::find(layers.begin(), layers.end(), layer) != layers.end();
}

void RigidbodyConnectorService::Pointer(const engine::Vector3& finger) {
    Cat* cat = CurrentCat();
    const bool catHeld = _isCatConnected && cat;
    if (!_jointedRigidbody && !catHeld) {
        return;
    }
    const engine::Camera* overlayCamera =
        Get<CameraRelated::Services::IOverlayRendererService>()->OverlayCamera();
    const bool overlay = overlayCamera && overlayCamera->IsActiveAndEnabled();
    const GameLocations::ConnectorBorderData& borders = Get<GameLocations::ILocationService>()->BorderData();

    engine::Vector3 target;
    // A drag under the overlay camera keeps the finger's y and z and clamps only x; otherwise y is
    // raised by the delta for the cat or a prop, then clamped, and z is 0.
    target.x = engine::Mathf::Clamp(finger.x, borders.minX, borders.maxX);
    target.y = overlay ? finger.y
                       : engine::Mathf::Clamp(finger.y + (catHeld ? CAT_UP_DELTA : OBJECT_UP_DELTA),
                                              borders.minY, borders.maxY);
    target.z = overlay ? finger.z : 0.0f;

    // Without a connector body a prop starts at its target, so distance and speed are 0 and next
    // equals the target.
    const engine::Vector3 current = catHeld
                                        ? cat->DragRigidbody().Position()
                                        : (_connectorRigidbody ? _connectorRigidbody->Position() : target);
    const float distance = engine::Vector3::Distance(current, target);
    // Share of the remaining way covered by this call; the upper limit of 1 keeps the step from
    // overshooting. With k 0.25, a move from x 2 towards 6 reaches 3.
    const float k =
        engine::Mathf::Clamp(GetObjectMoveSpeed(distance) * engine::Time::FixedDeltaTime(), 0.0f, 1.0f);
    engine::Vector3 next = current + (target - current) * k;
    // The path decides the depth: whatever z the easing gave is replaced by the path's z for that
    // point.
    const float pathZ = Get<GameLocations::IPathService>()->GetPositionOnPath(next).z;
    if (!engine::Mathf::Approximately(next.z, pathZ)) {
        next.z = pathZ;
    }

    if (catHeld) {
        Get<ICatInputProcessor>()->PointerDrag(finger, next);
    }
    if (!_connectorRigidbody) {
        return;
    }
    if (_smoothMovement) {
        _connectorRigidbody->MovePosition(next);
    } else {
        // First move after a prop is picked up: the connector goes all the way to the target, its
        // depth again taken from the path, and easing begins with the next call.
        engine::Vector3 jump = target;
        jump.z = Get<GameLocations::IPathService>()->GetPositionOnPath(target).z;
        _connectorRigidbody->MovePosition(jump);
        _smoothMovement = true;
    }
}

void RigidbodyConnectorService::PointerUp(const engine::Vector3& position, engine::Rigidbody* under) {
    Cat* cat = CurrentCat();
    if (cat) {
        cat->Puppet().SetMode(engine::PuppetMode::Kinematic);
    }
    if (_isCatConnected) {
        Get<ICatInputProcessor>()->PointerUp(position, under);
        _isCatConnected = false;
        Get<CameraRelated::Services::IOffsetCameraService>()->Disconnect();
        _bodyReleased.Raise(cat ? &cat->DragRigidbody() : nullptr, false);
        return;
    }
    engine::Rigidbody* prop = _jointedRigidbody.Get();
    if (!prop) {
        return;
    }
    engine::GameObject& propObject = prop->GetGameObject();
    ICustomizable* customizable = CustomizableOf(*prop);

    // A prop is worn only when it is customizable, lies on the customization layer and the body
    // under the finger is on the cat's layer; without a cat or a body there it is just dropped.
    const bool worn = customizable && cat && under &&
                      propObject.Layer() == engine::LayerMask::NameToLayer(CUSTOMIZATION_PROPS_LAYER) &&
                      under->GetGameObject().Layer() == cat->CatLayer();
    if (worn) {
        Get<ICustomizationService>()->PutOn(*customizable);
    }
    if (propObject.GetComponent<FreezeRotationObject>()) {
        prop->SetFreezeRotation(false);
    }
    if (customizable) {
        customizable->Disconnect();
    }
    if (InteractableFinder* finder = _interactableFinder.Get()) {
        finder->StopFindInteractable();
    }
    _interactableFinder = nullptr;
    if (IsOverlayLayer(propObject.Layer())) {
        Get<CameraRelated::Services::IOverlayRendererService>()->SetOverlayCameraState(false);
    }
    // Needs _jointedCollider, so it runs before DisconnectRigidbody clears it.
    TryRollbackAboveGround();
    const engine::Vector3 velocity = prop->Velocity();
    // Depth speed is removed so that a thrown prop keeps only its x and y motion: (3, -2, 5)
    // becomes (3, -2, 0).
    prop->SetVelocity(engine::Vector3(velocity.x, velocity.y, 0.0f));
    ReleaseBody(*prop, worn);
    // Comes after ReleaseBody, so _jointedRigidbody is still set while BodyReleased handlers run.
    DisconnectRigidbody();
    Get<CameraRelated::Services::IOffsetCameraService>()->Disconnect();
}

void RigidbodyConnectorService::TryRollbackAboveGround() {
    engine::Collider* collider = _jointedCollider.Get();
    // Empty when EnableOverlayDrag did not get as far as disabling a collider, so there is nothing
    // to restore.
    if (!collider) {
        return;
    }
    collider->SetEnabled(true);
    engine::Transform& transform = collider->GetTransform();
    if (transform.Position().y >= 0.0f) {
        Get<CameraRelated::Services::IOverlayRendererService>()->SetOverlayCameraState(false);
        return;
    }
    std::weak_ptr<CameraRelated::Services::IOverlayRendererService> overlay =
        Get<CameraRelated::Services::IOverlayRendererService>();
    // A prop let go at y -0.3 rises to 0.8, which is 1.1 units in 0.2 s.
    _tween = engine::Tweens::MoveY(transform, ROLLBACK_HEIGHT, ROLLBACK_DURATION);
    _tween.SetEase(engine::Ease::Linear).OnComplete([overlay] {
        if (auto service = overlay.lock()) {
            service->SetOverlayCameraState(false);
        }
    });
}

void RigidbodyConnectorService::ReleaseBody(engine::Rigidbody& body, bool worn) {
    const engine::TimeSpan held = engine::Clock::Now() - _lastConnectedTime;
    // A hold of exactly CLICK_INTERVAL milliseconds still counts as a click.
    const bool isClick = held <= engine::TimeSpan::FromMilliseconds(CLICK_INTERVAL);
    _bodyReleased.Raise(&body, isClick);
    // An item just worn has lost its world object: it does not fly as well.
    if (isClick && !worn) {
        if (ICustomizable* customizable = CustomizableOf(body)) {
            // The flight ends after this call, so the item and the service are held weakly and
            // looked up again on arrival; if either is gone, nothing is added.
            engine::Ref<engine::GameObject> item(&body.GetGameObject());
            std::weak_ptr<ICustomizationService> customization = Get<ICustomizationService>();
            Get<CameraRelated::Services::ICollectableObjectMovementService>()->MoveToCustomizationButton(
                customizable->Transform(), [item, customization] {
                    auto service = customization.lock();
                    ICustomizable* arrived = item ? item->GetComponent<ICustomizable>() : nullptr;
                    if (service && arrived) {
                        service->AddFoundCustomizationItem(*arrived);
                    }
                });
        }
    }
}

void RigidbodyConnectorService::DisconnectRigidbody() {
    _jointedCollider = nullptr;
    _jointedRigidbody = nullptr;
    if (_connectorJoint) {
        _connectorJoint->SetConnectedBody(nullptr);
    }
}

}  // namespace game::Cat::PropsInteraction
