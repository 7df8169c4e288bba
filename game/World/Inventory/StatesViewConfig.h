#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"
#include "engine/render/Sprite.h"
#include "game/World/InteractableObjectsBase/ObjectTypes.h"

namespace game::Inventory {

// How a cell marks an item's state: a frame around the cell and a small icon.
struct InventoryStateSettings {
    ENGINE_TYPE_NAME(InventoryStateSettings)
    InteractableObjectsBase::StateType State = InteractableObjectsBase::StateType::Blank;
    engine::AssetReference BorderSprite;
    engine::AssetReference StateIcon;
    ENGINE_FIELDS(InventoryStateSettings);
};

// The state frames of the inventory bar (content/configs/StatesViewConfig.json).
struct StatesViewConfig {
    ENGINE_TYPE_NAME(StatesViewConfig)
    std::vector<InventoryStateSettings> StatesSettings;
    ENGINE_FIELDS(StatesViewConfig);

    struct Pictures {
        std::shared_ptr<engine::Sprite> BorderSprite;
        std::shared_ptr<engine::Sprite> StateIcon;
    };
    // The first entry of the state, its pictures loaded once; false when the state has none.
    bool TryGetPictures(InteractableObjectsBase::StateType state, Pictures& pictures) const;

private:
    mutable std::map<InteractableObjectsBase::StateType, Pictures> _loaded;
};

}  // namespace game::Inventory
