#pragma once

#include <string>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"

namespace game::Locations::Market::FruitArea {

// A kind of shelf object and the next id number for it.
struct FruitShelvingSaveDataItem {
    ENGINE_TYPE_NAME(FruitShelvingSaveDataItem)

    std::string itemName;
    int lastIndex = 0;

    ENGINE_FIELDS(FruitShelvingSaveDataItem);
};

// The shelf's save package: the id numbers per kind (they only grow) and the kinds still on the shelf.
struct FruitShelvingSaveData {
    ENGINE_TYPE_NAME(FruitShelvingSaveData)

    std::vector<FruitShelvingSaveDataItem> usedSavableIds;
    std::vector<std::string> notPickedItems;

    // The kind's next number; a kind not listed yet is added with 0.
    int GetIndexFor(const std::string& type);
    // Adds 1 to the kind's number; a kind not listed yet is added with 0.
    void UpdateIndexFor(const std::string& type);
    void CreateNewItem(const std::string& type);

    ENGINE_FIELDS(FruitShelvingSaveData);
};

}  // namespace game::Locations::Market::FruitArea
