/*
 * Provides an in-memory customization service for tests, in which found items collect in one
 * public list that a test can also read or fill directly. Wearing, taking off and saving worn
 * items have no effect, so the current items stay empty and the worn queries answer None.
 */
#pragma once

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Monetisation/Customization/CustomizationService.h"

namespace game::ObjectiveRewardSystem::Testing {

// The found items in memory; a found world item's object goes.
class FoundItems final : public Customization::ICustomizationService {
public:
    engine::ReactiveCommand<bool>& IsCustomizationShopActive() override { return _active; }
    const std::map<Customization::CustomizationType, Customization::CustomizationItemType>&
    CurrentCustomizationItems() const override {
        return _current;
    }
    const Customization::FoundItemsList& FoundCustomizationItems() const override { return found; }
    void PutOn(Customization::ICustomizable&) override {}
    void PutOn(Customization::CustomizationItemType) override {}
    void TakeOff(Customization::CustomizationType) override {}
    // The type is read from the item before its object is destroyed, as the item may not be usable
    // afterwards.
    void AddFoundCustomizationItem(Customization::ICustomizable& item) override {
        AddCustomizationItem(item.ItemType());
        engine::Object::Destroy(item.Transform().GetGameObject());
    }
    void AddCustomizationItem(Customization::CustomizationItemType type) override {
        // A type already in the list is skipped, so finding an item twice leaves one entry.
        if (std::find(found.begin(), found.end(), type) == found.end()) {
            found.push_back(type);
        }
    }
    void SaveWornCustomizationItem(Customization::CustomizationType,
                                   Customization::CustomizationItemType) override {}
    bool CheckFoundCustomizationItem(Customization::CustomizationItemType type) const override {
        return std::find(found.begin(), found.end(), type) != found.end();
    }
    Customization::CustomizationItemType GetItemTypeWornProps(
        Customization::CustomizationType) const override {
        return Customization::CustomizationItemType::None;
    }
    Customization::CustomizationItemType GetItemTypeCurrentProps(
        Customization::CustomizationType) const override {
        return Customization::CustomizationItemType::None;
    }

    // Public so that tests can set up or inspect the list without going through the interface.
    Customization::FoundItemsList found;

private:
    engine::ReactiveCommand<bool> _active;
    // Nothing writes to this map; it exists so that CurrentCustomizationItems has something to
    // return by reference.
    std::map<Customization::CustomizationType, Customization::CustomizationItemType> _current;
};

}  // namespace game::ObjectiveRewardSystem::Testing
