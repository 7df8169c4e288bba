#pragma once

#include <functional>
#include <string>

#include "game/World/InteractableObjectsBase/ObjectTypes.h"

namespace engine {
class GameObject;
}

namespace game::CollectableCreator {

// What the inventory bar needs of a carried item: the name of its kind.
class ICollectableName {
public:
    virtual ~ICollectableName() = default;
    // The exact member name of the item's object type.
    virtual std::string GetCollectableName() const = 0;
};

// A carriable item as every inventory operation sees it: a scene component, or a stub without a scene
// object.
class ICollectable : public ICollectableName {
public:
    // The item was rebuilt from the inventory and is being dragged out of it.
    virtual bool IsCreated() const = 0;
    // A weapon belongs in the weapon slot.
    virtual bool IsWeapon() const = 0;
    virtual int BulletsCount() const = 0;
    virtual void SetBulletsCount(int count) = 0;
    // Called by the inventory after rebuilding the item.
    virtual void Init(int bulletsCount) = 0;
    // Called when the item's scene object is destroyed.
    virtual void Delete() = 0;
    virtual InteractableObjectsBase::ObjectType GetCollectableObjectType() const = 0;
    virtual InteractableObjectsBase::InteractableObjectType GetCollectableType() const = 0;
    virtual void SetCollectableType(InteractableObjectsBase::InteractableObjectType type) = 0;
    // Throws std::logic_error for an item without a scene object.
    virtual engine::GameObject& GetSceneObject() = 0;
    // Run when the player picks the item up, and when the player lets it go.
    virtual std::function<void()>& CollectableConnected() = 0;
    virtual std::function<void()>& CollectableReleased() = 0;
};

}  // namespace game::CollectableCreator
