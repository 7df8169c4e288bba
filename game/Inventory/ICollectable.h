#pragma once

#include <string>

namespace game::Inventory {

// A world object that can go into the inventory (a component of that object).
class ICollectable {
public:
    virtual ~ICollectable() = default;
    // The item's kind name (the object type's name).
    virtual std::string GetCollectableName() const = 0;
};

}  // namespace game::Inventory
