#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"
#include "engine/render/Sprite.h"

namespace game::Inventory {

// The picture of one kind of item, by its object type's name.
struct CollectableViewData {
    ENGINE_TYPE_NAME(CollectableViewData)
    std::string ObjectType;
    engine::AssetReference Sprite;
    ENGINE_FIELDS(CollectableViewData);
};

// Item pictures of the inventory bar, the drag pointer and the rewards screen
// (content/configs/CollectableViewConfig.json).
struct CollectableViewConfig {
    ENGINE_TYPE_NAME(CollectableViewConfig)
    std::vector<CollectableViewData> Items;
    ENGINE_FIELDS(CollectableViewConfig);

    // The first entry's picture for the name (loaded once); none for an unknown or empty name.
    std::shared_ptr<engine::Sprite> GetSpriteByObjectTypeName(const std::string& name) const;

private:
    mutable std::map<std::string, std::shared_ptr<engine::Sprite>> _loaded;
};

}  // namespace game::Inventory
