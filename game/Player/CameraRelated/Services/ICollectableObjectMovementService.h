#pragma once

#include <functional>

namespace engine {
class Transform;
}

namespace game::CameraRelated::Services {

// Flights of collected objects to the inventory, the customisation button or the camera (0.75 s each);
// the callback runs when the object arrives. While an inventory or customisation flight runs, the
// location cannot be changed. Uses the main camera of SceneEnvironmentProvider.
class ICollectableObjectMovementService {
public:
    // An item's transform -> the transform (of a screen-space canvas element) it flies to.
    using InventoryFlyTarget = std::function<engine::Transform*(engine::Transform& item)>;

    virtual ~ICollectableObjectMovementService() = default;

    // Remembers the main screen's customisation button and its current local scale.
    virtual void SetCustomizationButtonTransform(engine::Transform& button) = 0;
    // The function that picks an item's target in the inventory bar (installed by the bar's controller).
    virtual const InventoryFlyTarget& GetInventoryFlyTarget() const = 0;
    virtual void SetInventoryFlyTarget(InventoryFlyTarget target) = 0;

    // The callbacks may be empty. The item goes to the "Ignore Raycast" layer (with its direct children).
    // Without a target (no inventory bar has installed its function, no button handed over) the item does
    // not fly: the callback runs at once and a warning is logged.
    virtual void MoveToInventory(engine::Transform& item, std::function<void()> callback = {}) = 0;
    virtual void MoveToCustomizationButton(engine::Transform& item, std::function<void()> callback = {}) = 0;
    // To 3 units in front of the camera (world +z).
    virtual void MoveToCamera(engine::Transform& item, std::function<void()> callback = {}) = 0;
};

}  // namespace game::CameraRelated::Services
