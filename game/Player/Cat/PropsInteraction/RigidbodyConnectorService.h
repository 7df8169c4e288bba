/*
 * Declares a service that lets a finger hold one rigidbody at a time on a shared joint. Input
 * enters through HandleInput: a press may attach the body under the finger, drags move the target
 * that the joint's body is led to, and a release lets go. BodyConnected fires on a pick-up by
 * press, and BodyReleased carries the body and whether the hold was short enough to be a click.
 * SetJointedCustomizable and ForceRelease start and end a hold without pointer input, and Dispose
 * ends one that is still open.
 */
#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"

namespace engine {
class Collider;
class ConfigurableJoint;
class Rigidbody;
}  // namespace engine
namespace game::CameraRelated::Services {
class ICollectableObjectMovementService;
class IOffsetCameraService;
class IOverlayRendererService;
}  // namespace game::CameraRelated::Services
namespace game::Core::SceneEnvironment {
class SceneEnvironmentProvider;
}
namespace game::GameLocations {
class IFireAlarmStateService;
class ILocationService;
class IPathService;
}  // namespace game::GameLocations

namespace game::Cat {
class Cat;
class ICatInputProcessor;
class ISpawnCatService;
}  // namespace game::Cat

namespace game::InteractableObjectsBase {
class InteractableFinder;
}

namespace game::Customization {
class ICustomizable;
class ICustomizationService;
}  // namespace game::Customization

namespace game::GameLocations {
class IWindowStateService;
enum class WindowState;
}  // namespace game::GameLocations

namespace game::Cat::PropsInteraction {

using Customization::ICustomizable;
using Customization::ICustomizationService;
using GameLocations::IWindowStateService;
using GameLocations::WindowState;
using InteractableObjectsBase::InteractableFinder;

// Picks up and drags props on the scene's connector joint and hands presses on the cat to the cat input
// processor. The connector body follows the finger every physics step, clamped to the location's borders
// and held on the path's depth. The fire alarm and window services are optional: without them neither
// refuses a press.
class RigidbodyConnectorService final
    : public engine::Uses<
          GameLocations::ILocationService, ICustomizationService,
          CameraRelated::Services::IOverlayRendererService,
          engine::Optional<GameLocations::IFireAlarmStateService>, engine::Optional<IWindowStateService>,
          ISpawnCatService, CameraRelated::Services::ICollectableObjectMovementService,
          Core::SceneEnvironment::SceneEnvironmentProvider, CameraRelated::Services::IOffsetCameraService,
          GameLocations::IPathService, ICatInputProcessor>,
      public IRigidbodyConnectorService,
      public engine::IInitializable,
      public engine::IDisposable {
    ENGINE_TYPE_NAME(RigidbodyConnectorService)

public:
    static constexpr const char* CUSTOMIZATION_PROPS_LAYER = "Customizable";
    static constexpr const char* INTERACTABLE_LAYER_NAME = "Interactable";
    // Milliseconds: a prop released this soon after it was attached counts as clicked.
    static constexpr int CLICK_INTERVAL = 250;
    // Added to the finger's height for a held prop, so a finger at y 1.0 aims the connector at
    // 1.3. It is left out while the overlay camera draws the prop.
    static constexpr float OBJECT_UP_DELTA = 0.3f;
    // Added to the finger's height for the held cat, so its target lies 0.8 below the finger.
    static constexpr float CAT_UP_DELTA = -0.8f;
    // A rate, not a distance per second: times the physics step it gives the share of the
    // remaining way to cover, so a step of 0.02 covers 0.14 of it.
    static constexpr float MOVING_SPEED = 7.0f;

    ~RigidbodyConnectorService() override;

    void Initialize() override;
    void Dispose() override;

    engine::Event<engine::Rigidbody*>& BodyConnected() override { return _bodyConnected; }
    engine::Event<engine::Rigidbody*, bool>& BodyReleased() override { return _bodyReleased; }
    void SetJointedRigidbody(engine::Rigidbody* rigidbody) override;
    // Starts a hold directly: the joint stays where it is and BodyConnected does not fire, yet the
    // later release is still reported through BodyReleased.
    void SetJointedCustomizable(engine::Rigidbody* rigidbody) override;
    void HandleInput(const InputRelated::InputData& data) override;
    // The argument is the body under the drop point, not the held one, and may be null. Passing a
    // body of the cat puts a held customisation item on it.
    void ForceRelease(engine::Rigidbody* rigidbody) override;
    engine::Rigidbody* JointedRigidbody() const override { return _jointedRigidbody.Get(); }
    // Kept up to date even when nothing is held.
    engine::Vector3 LastPointerPosition() const override { return _lastPointerPosition; }
    bool IsCatConnected() const override { return _isCatConnected; }

    // 7 from a distance of 1 upward, easing out toward 0 as the distance shrinks.
    static float GetObjectMoveSpeed(float distance);

private:
    engine::Task<> StartObserving(engine::CancellationToken token);
    void PointerDown(const engine::Vector3& position, engine::Rigidbody* body);
    bool PointerDownNotAllowed(const engine::Rigidbody& body) const;
    void SetupConnector(engine::Rigidbody& body);
    void FreezePropsRotation(engine::Rigidbody& body);
    // Takes effect at the end of the pick-up frame, when the body may already have been let go;
    // its collider and the overlay camera then stay as they were.
    engine::Task<> EnableOverlayDrag(engine::Ref<engine::Rigidbody> body, engine::CancellationToken token);
    void Pointer(const engine::Vector3& finger);
    void PointerUp(const engine::Vector3& position, engine::Rigidbody* under);
    bool IsOverlayLayer(int layer) const;
    void TryRollbackAboveGround();
    void ReleaseBody(engine::Rigidbody& body, bool worn);
    void DisconnectRigidbody();
    Cat* CurrentCat() const;

    // Empty until the spawn service delivers a cat; props can be picked up without one.
    engine::Ref<Cat> _cat;
    engine::Ref<engine::ConfigurableJoint> _connectorJoint;
    engine::Ref<engine::Rigidbody> _connectorRigidbody;
    // A Ref tests false once its object is destroyed, which a raw pointer could not show for a
    // prop removed elsewhere.
    engine::Ref<engine::Rigidbody> _jointedRigidbody;
    engine::Ref<engine::Collider> _jointedCollider;
    engine::Ref<InteractableFinder> _interactableFinder;
    engine::Tween _tween;
    engine::Tween _propsRotationTween;
    // The release time is measured from here against CLICK_INTERVAL, bound included: 250 ms held
    // is a click, 251 ms is not.
    engine::DateTime _lastConnectedTime;
    bool _isCatConnected = false;
    bool _smoothMovement = true;
    engine::Vector3 _lastPointerPosition = engine::Vector3::zero;
    engine::Event<engine::Rigidbody*> _bodyConnected;
    engine::Event<engine::Rigidbody*, bool> _bodyReleased;
    engine::Lifetime _lifetime;
};

}  // namespace game::Cat::PropsInteraction
