/*
 * Flies a collected item to a button, an inventory cell or the camera, then tells the caller
 * through a callback. Button and cell flights share Move, which projects the target's screen
 * position onto the plane z = 0, runs one tween sequence and pulses the target. A shared counter
 * of running flights decides when the location may change again. Initialize has to run first,
 * since it finds the camera and sets the plane; the customization button and the inventory target
 * function are supplied by other code.
 */
#include "game/Player/CameraRelated/Services/CollectableObjectMovementService.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Player/CameraRelated/Services/SceneCameras.h"
#include "game/World/GameLocations/ILocationService.h"

namespace game::CameraRelated::Services {

namespace {

void SetIgnoreRaycastLayer(engine::Transform& item) {
    const int layer = engine::LayerMask::NameToLayer(CollectableObjectMovementService::RAYCAST_IGNORE_LAYER);
    // An unknown layer name gives a negative index; the item then keeps its layer and the flight
    // still runs.
    if (layer < 0) {
        return;
    }
    item.GetGameObject().SetLayer(layer);
    // Goes one level deep only: objects below the direct children keep their layer.
    for (engine::Transform* child : item.Children()) {
        child->GetGameObject().SetLayer(layer);
    }
}

void Invoke(const std::function<void()>& callback) {
    if (callback) {
        callback();
    }
}

}  // namespace

void CollectableObjectMovementService::Initialize() {
    _camera = SceneCameras::Main(Get<Core::SceneEnvironment::SceneEnvironmentProvider>().get());
    // The normal points towards negative z, so the plane faces a camera standing at negative z.
    _plane = engine::Plane(engine::Vector3::back, 0.0f);
}

void CollectableObjectMovementService::SetCustomizationButtonTransform(engine::Transform& button) {
    _customizationButtonTransform = &button;
    // Taken as the rest scale of every later pulse, so the button must not be in the middle of a
    // pulse when it is handed over.
    _startScaleCustomizationButton = button.LocalScale();
}

void CollectableObjectMovementService::MoveToInventory(engine::Transform& item,
                                                       std::function<void()> callback) {
    engine::Transform* target = _getInventoryFlyTarget ? _getInventoryFlyTarget(item) : nullptr;
    if (!target) {
        engine::Log::Warning("CollectableObjectMovementService: no inventory target for {0}",
                             item.GetGameObject().Name());
        // The caller may be waiting for the arrival, so it is told at once; the item has not moved
        // and no lock was taken.
        Invoke(callback);
        return;
    }
    Move(item, *target, engine::Vector3::one, std::move(callback));
}

void CollectableObjectMovementService::MoveToCustomizationButton(engine::Transform& item,
                                                                 std::function<void()> callback) {
    engine::Transform* button = _customizationButtonTransform.Get();
    if (!button) {
        engine::Log::Warning("CollectableObjectMovementService: no customization button for {0}",
                             item.GetGameObject().Name());
        Invoke(callback);
        return;
    }
    Move(item, *button, _startScaleCustomizationButton, std::move(callback));
}

void CollectableObjectMovementService::Move(engine::Transform& item, engine::Transform& button,
                                            const engine::Vector3& restScale,
                                            std::function<void()> callback) {
    SetIgnoreRaycastLayer(item);
    LockLocation();
    // Each flight gives its hold back exactly once: at its end, or when its sequence dies early.
    auto held = std::make_shared<bool>(true);
    // The flag is shared because the sequence gets two copies of this function, and whichever runs
    // second must do nothing. The counter is captured by shared pointer instead of through this,
    // so it outlives the service.
    auto release = [held, locks = _locationLocks, location = Get<GameLocations::ILocationService>()] {
        if (!*held) {
            return;
        }
        *held = false;
        // With two flights running the first release takes the count from 2 to 1 and the location
        // stays locked; the second takes it to 0 and unlocks it.
        if (--*locks == 0) {
            location->SetCanBeChanged(true);
        }
    };
    engine::Sequence sequence = engine::Tweens::Sequence();
    // The target point is computed once, here, so the item does not follow a button that moves
    // later. Timeline: arrival and callback at 0.75 s, largest scale at 0.875 s, rest scale and
    // release at 1.0 s. A rest scale of 2 grows to 2.6 and returns to 2.
    sequence
        .Append(engine::Tweens::Move(item, GetTransformWorldPosition(button), MOVE_DURATION)
                    .SetEase(engine::Ease::InExpo))
        .AppendCallback([callback = std::move(callback)] { Invoke(callback); })
        .Append(engine::Tweens::Scale(button, restScale * BUTTON_PULSE_SCALE, BUTTON_INTERACT_DURATION))
        .Append(engine::Tweens::Scale(button, restScale, BUTTON_INTERACT_DURATION))
        .AppendCallback(release)
        .OnKill(release);
}

void CollectableObjectMovementService::MoveToCamera(engine::Transform& item, std::function<void()> callback) {
    SetIgnoreRaycastLayer(item);
    engine::Camera* camera = _camera.Get();
    // The offset runs along world z, not along the camera's view direction: a camera at (0, 1, -5)
    // gives the target (0, 1, -2). The position is read once, at the start.
    const engine::Vector3 target = (camera ? camera->GetTransform().Position() : engine::Vector3::zero) +
                                   engine::Vector3(0.0f, 0.0f, MOVE_TO_CAMERA_OFFSET);
    engine::Sequence sequence = engine::Tweens::Sequence();
    sequence.Append(engine::Tweens::Move(item, target, MOVE_DURATION).SetEase(engine::Ease::InExpo))
        .AppendCallback([callback = std::move(callback)] { Invoke(callback); })
        .AppendCallback([locks = _locationLocks, location = Get<GameLocations::ILocationService>()] {
            // Holds no lock itself: the location becomes changeable only when no other flight holds it.
            if (*locks == 0) {
                location->SetCanBeChanged(true);
            }
        });
}

void CollectableObjectMovementService::LockLocation() {
    ++*_locationLocks;
    Get<GameLocations::ILocationService>()->SetCanBeChanged(false);
}

engine::Vector3 CollectableObjectMovementService::GetTransformWorldPosition(
    const engine::Transform& uiTransform) const {
    const engine::Camera* camera = _camera.Get();
    if (!camera) {
        // Without a camera nothing can be projected, so the raw position serves as the target.
        return uiTransform.Position();
    }
    const engine::Ray ray = camera->ScreenPointToRay(uiTransform.Position());
    // A miss behind the camera still gives its (negative) distance; a parallel ray gives 0.
    float distance = 0.0f;
    _plane.Raycast(ray, distance);
    return ray.GetPoint(distance);
}

}  // namespace game::CameraRelated::Services
