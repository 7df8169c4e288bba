/*
 * Passes the wearing of items from the customisation service to whatever draws the cat, as a pair
 * of events carrying only the item. The service remembers which item each slot shows, so unloading
 * needs just the slot. A change of item is an unload followed by a load, which lets listeners
 * switch the old model off before the new one comes on.
 */
#pragma once

#include <map>

#include "engine/core/Event.h"
#include "engine/core/TypeName.h"
#include "game/Data/CustomizationTypes.h"

namespace game::Customization {

// Tells the cat which item models to show, one per slot.
class ICustomizationItemLoaderService {
public:
    virtual ~ICustomizationItemLoaderService() = default;
    virtual engine::Event<CustomizationItemType>& ItemLoaded() = 0;
    virtual engine::Event<CustomizationItemType>& ItemUnloaded() = 0;
    // The slot must be free.
    virtual void LoadCustomizationProps(CustomizationType type, CustomizationItemType itemType) = 0;
    // The slot must hold an item.
    virtual void UnloadCustomizationProps(CustomizationType type) = 0;
};

class CustomizationItemLoaderService final : public ICustomizationItemLoaderService {
    ENGINE_TYPE_NAME(CustomizationItemLoaderService)

public:
    engine::Event<CustomizationItemType>& ItemLoaded() override { return _itemLoaded; }
    engine::Event<CustomizationItemType>& ItemUnloaded() override { return _itemUnloaded; }
    void LoadCustomizationProps(CustomizationType type, CustomizationItemType itemType) override;
    void UnloadCustomizationProps(CustomizationType type) override;

private:
    // What each slot shows now; a slot without an entry shows nothing, and None is not stored for
    // it on unload.
    std::map<CustomizationType, CustomizationItemType> _loaded;
    engine::Event<CustomizationItemType> _itemLoaded;
    engine::Event<CustomizationItemType> _itemUnloaded;
};

}  // namespace game::Customization
