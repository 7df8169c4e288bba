/*
 * Keeps a running number per kind in a list searched by name, so that an id built from kind and
 * number is not given twice. GetIndexFor reads the number and UpdateIndexFor raises it after use.
 */
#include "game/Locations/Market/FruitArea/FruitShelvingSaveData.h"

#include <algorithm>

namespace game::Locations::Market::FruitArea {

void FruitShelvingSaveDataItem::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(itemName));
    v(ENGINE_FIELD(lastIndex));
}

void FruitShelvingSaveData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(usedSavableIds));
    v(ENGINE_FIELD(notPickedItems));
}

int FruitShelvingSaveData::GetIndexFor(const std::string& type) {
    for (const FruitShelvingSaveDataItem& item : usedSavableIds) {
        if (item.itemName == type) {
            return item.lastIndex;
        }
    }
    CreateNewItem(type);
    return 0;
}

void FruitShelvingSaveData::UpdateIndexFor(const std::string& type) {
    for (FruitShelvingSaveDataItem& item : usedSavableIds) {
        if (item.itemName == type) {
            ++item.lastIndex;
            return;
        }
    }
    CreateNewItem(type);
}

// Adds without looking for a duplicate; both callers search first, and a second entry would be
// hidden behind the first.
void FruitShelvingSaveData::CreateNewItem(const std::string& type) {
    FruitShelvingSaveDataItem item;
    item.itemName = type;
    item.lastIndex = 0;
    usedSavableIds.push_back(std::move(item));
}

}  // namespace game::Locations::Market::FruitArea
