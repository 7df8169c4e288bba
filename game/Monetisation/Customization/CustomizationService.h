#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Uses.h"
#include "engine/rx/ReactiveCommand.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "game/Monetisation/Customization/CustomizationItemLoaderService.h"
#include "game/Monetisation/Customization/CustomizationItemRepository.h"
#include "game/Monetisation/Customization/ICustomizable.h"

namespace game::Customization {

using FoundItemsList = std::vector<CustomizationItemType>;

// Found, worn and applied customisation items.
class ICustomizationService {
public:
    virtual ~ICustomizationService() = default;
    // Executed with true when the customisation screen opens, with false when it closes.
    virtual engine::ReactiveCommand<bool>& IsCustomizationShopActive() = 0;
    // The applied selection per slot (None stored means nothing applied there).
    virtual const std::map<CustomizationType, CustomizationItemType>& CurrentCustomizationItems() const = 0;
    // The found items in the order found; re-read it after every change (each change stores a new list).
    virtual const FoundItemsList& FoundCustomizationItems() const = 0;
    // A world item dropped on the cat: its object goes, the slot's item is taken off, the item is worn,
    // applied and found.
    virtual void PutOn(ICustomizable& customizationItem) = 0;
    // Wears the item (nothing when some slot already wears it).
    virtual void PutOn(CustomizationItemType itemType) = 0;
    virtual void TakeOff(CustomizationType type) = 0;
    // A collected world item is found; its object goes.
    virtual void AddFoundCustomizationItem(ICustomizable& customizationItem) = 0;
    // A bought or granted item is found.
    virtual void AddCustomizationItem(CustomizationItemType itemType) = 0;
    virtual void SaveWornCustomizationItem(CustomizationType type, CustomizationItemType itemType) = 0;
    virtual bool CheckFoundCustomizationItem(CustomizationItemType itemType) const = 0;
    virtual CustomizationItemType GetItemTypeWornProps(CustomizationType type) const = 0;
    virtual CustomizationItemType GetItemTypeCurrentProps(CustomizationType type) const = 0;
};

// The found list is the save package "FoundCustomizationItems"; what is worn and applied lives in memory
// and starts empty at every run.
class CustomizationService final
    : public ICustomizationService,
      public engine::IInitializable,
      public engine::Uses<Core::Services::Saving::ISavingService, ICustomizationItemRepository,
                          ICustomizationItemLoaderService> {
    ENGINE_TYPE_NAME(CustomizationService)

public:
    static inline const Core::Services::Saving::SaveKey<FoundItemsList> FOUND_CUSTOMIZATION_ITEMS_KEY{
        "FoundCustomizationItems"};

    void Initialize() override;

    engine::ReactiveCommand<bool>& IsCustomizationShopActive() override { return _isCustomizationShopActive; }
    const std::map<CustomizationType, CustomizationItemType>& CurrentCustomizationItems() const override {
        return _current;
    }
    const FoundItemsList& FoundCustomizationItems() const override;
    void PutOn(ICustomizable& customizationItem) override;
    void PutOn(CustomizationItemType itemType) override;
    void TakeOff(CustomizationType type) override;
    void AddFoundCustomizationItem(ICustomizable& customizationItem) override;
    void AddCustomizationItem(CustomizationItemType itemType) override;
    void SaveWornCustomizationItem(CustomizationType type, CustomizationItemType itemType) override;
    bool CheckFoundCustomizationItem(CustomizationItemType itemType) const override;
    CustomizationItemType GetItemTypeWornProps(CustomizationType type) const override;
    CustomizationItemType GetItemTypeCurrentProps(CustomizationType type) const override;

private:
    void AddFound(CustomizationItemType itemType);
    std::shared_ptr<Core::Services::Saving::ISaveContainer<FoundItemsList>> Package();

    std::shared_ptr<Core::Services::Saving::ISaveContainer<FoundItemsList>> _found;
    std::map<CustomizationType, CustomizationItemType> _customizationPropsWorn;
    std::map<CustomizationType, CustomizationItemType> _current;
    engine::ReactiveCommand<bool> _isCustomizationShopActive;
};

}  // namespace game::Customization
