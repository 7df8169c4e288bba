/*
 * Holds the rules for wearing and finding items, together with the loader that announces them to
 * the cat. Worn is what the cat shows, current is the applied selection, and found is the saved
 * list; each is changed by its own method, and only dropping a world item on the cat changes all
 * three. Worn changes go through the loader, so its slots follow the worn map.
 */
#include "game/Monetisation/Customization/CustomizationService.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game::Customization {

void CustomizationItemLoaderService::LoadCustomizationProps(CustomizationType type,
                                                            CustomizationItemType itemType) {
    _itemLoaded.Raise(itemType);
    // Loading over an occupied slot would overwrite the old entry here without an unload event,
    // leaving the old model on; this is why the slot must be free.
    _loaded[type] = itemType;
}

void CustomizationItemLoaderService::UnloadCustomizationProps(CustomizationType type) {
    const auto found = _loaded.find(type);
    if (found == _loaded.end()) {
        return;
    }
    // Copied because the entry is erased below, after listeners have been told.
    const CustomizationItemType itemType = found->second;
    _itemUnloaded.Raise(itemType);
    _loaded.erase(type);
}

void CustomizationService::Initialize() {
    Package();
}

std::shared_ptr<Core::Services::Saving::ISaveContainer<FoundItemsList>> CustomizationService::Package() {
    // Fetched once and then kept, so every read and write goes to the same container.
    if (!_found) {
        _found = Get<Core::Services::Saving::ISavingService>()->GetPackage<FoundItemsList>(
            FOUND_CUSTOMIZATION_ITEMS_KEY, {});
    }
    return _found;
}

const FoundItemsList& CustomizationService::FoundCustomizationItems() const {
    // The cast is needed because a first read may still have to fetch the package.
    return const_cast<CustomizationService*>(this)->Package()->Item();
}

void CustomizationService::PutOn(ICustomizable& customizationItem) {
    // The kind is read before the object is given up for destruction, as nothing may be asked of
    // it afterwards.
    const CustomizationItemType itemType = customizationItem.ItemType();
    const CustomizationType type = Get<ICustomizationItemRepository>()->GetCustomizationType(itemType);
    engine::Object::Destroy(&customizationItem.Transform().GetGameObject());
    // Emptying the slot first keeps the call below from returning early when this very item is
    // worn: a worn Cap dropped again gives an unload and then a load of Cap.
    TakeOff(type);
    PutOn(itemType);
    SaveWornCustomizationItem(type, itemType);
    AddFound(itemType);
}

void CustomizationService::PutOn(CustomizationItemType itemType) {
    for (const auto& [slot, worn] : _customizationPropsWorn) {
        if (worn == itemType) {
            return;
        }
    }
    const CustomizationType type = Get<ICustomizationItemRepository>()->GetCustomizationType(itemType);
    // The old item leaves before the new one loads, which keeps the loader's rule of a free slot.
    // After a drop from the world the slot is already empty and this does nothing.
    TakeOff(type);
    Get<ICustomizationItemLoaderService>()->LoadCustomizationProps(type, itemType);
    _customizationPropsWorn[type] = itemType;
}

void CustomizationService::TakeOff(CustomizationType type) {
    if (_customizationPropsWorn.find(type) == _customizationPropsWorn.end()) {
        return;
    }
    Get<ICustomizationItemLoaderService>()->UnloadCustomizationProps(type);
    _customizationPropsWorn.erase(type);
}

void CustomizationService::AddFoundCustomizationItem(ICustomizable& customizationItem) {
    AddFound(customizationItem.ItemType());
    engine::Object::Destroy(&customizationItem.Transform().GetGameObject());
}

void CustomizationService::AddCustomizationItem(CustomizationItemType itemType) {
    AddFound(itemType);
}

void CustomizationService::AddFound(CustomizationItemType itemType) {
    // Works on a copy and stores it whole, so the change passes through SetItem. Duplicates are
    // kept.
    FoundItemsList next = Package()->Item();
    next.push_back(itemType);
    Package()->SetItem(std::move(next));
}

void CustomizationService::SaveWornCustomizationItem(CustomizationType type, CustomizationItemType itemType) {
    // Storing None keeps an entry for the slot rather than removing it.
    _current[type] = itemType;
}

bool CustomizationService::CheckFoundCustomizationItem(CustomizationItemType itemType) const {
    const FoundItemsList& found = FoundCustomizationItems();
    return std::find(found.begin(), found.end(), itemType) != found.end();
}

CustomizationItemType CustomizationService::GetItemTypeWornProps(CustomizationType type) const {
    const auto found = _customizationPropsWorn.find(type);
    return found == _customizationPropsWorn.end() ? CustomizationItemType::None : found->second;
}

CustomizationItemType CustomizationService::GetItemTypeCurrentProps(CustomizationType type) const {
    const auto found = _current.find(type);
    // None comes back both for a slot never applied and for one with None stored; only the map
    // itself shows the difference.
    return found == _current.end() ? CustomizationItemType::None : found->second;
}

}  // namespace game::Customization
