#pragma once

#include "game/Data/CustomizationTypes.h"

namespace engine {
class Transform;
}

namespace game::Customization {

// A customisation item lying in the world.
class ICustomizable {
public:
    virtual ~ICustomizable() = default;
    virtual CustomizationItemType ItemType() const = 0;
    virtual engine::Transform& Transform() = 0;
    // Picked up: the body turns dynamic, the item and its renderer go to "Customizable".
    virtual void Connect() = 0;
    // Released: both go back to "Default", unless the item is on "CustomizationOnCat".
    virtual void Disconnect() = 0;
};

}  // namespace game::Customization
