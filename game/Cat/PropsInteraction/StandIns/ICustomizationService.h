#pragma once

#include <string>
#include <vector>

#include "engine/rx/ReactiveCommand.h"

namespace game::Cat::PropsInteraction {

class ICustomizable;

// Worn and found customisation items.
class ICustomizationService {
public:
    virtual ~ICustomizationService() = default;

    // Removes the item's world object, takes off the worn item of its type, puts it on the cat and stores
    // it as worn and found.
    virtual void PutOn(ICustomizable& item) = 0;
    // Stores the item's type as found and removes its world object.
    virtual void AddFoundCustomizationItem(ICustomizable& item) = 0;
    // The types of the items found so far.
    virtual std::vector<std::string> FoundCustomizationItems() const = 0;
    // Executed with true when the customisation screen opens, with false when it closes.
    virtual engine::ReactiveCommand<bool>& IsCustomizationShopActive() = 0;
};

}  // namespace game::Cat::PropsInteraction
