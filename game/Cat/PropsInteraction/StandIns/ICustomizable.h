#pragma once

#include <string>

namespace engine {
class Transform;
}

namespace game::Cat::PropsInteraction {

// A carriable customisation item in the world.
class ICustomizable {
public:
    virtual ~ICustomizable() = default;

    // The item's customisation item type.
    virtual const std::string& ItemType() const = 0;
    virtual engine::Transform& Transform() = 0;
    // The item and its renderer go to the "Customizable" layer; its body becomes non-kinematic.
    virtual void Connect() = 0;
    // Both go back to "Default", unless the item is on "CustomizationOnCat".
    virtual void Disconnect() = 0;
};

}  // namespace game::Cat::PropsInteraction
