#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"
#include "game/Data/BreakableObjectType.h"

namespace engine {
class Sprite;
}

namespace game::Screens {

// The picture of one broken ride.
struct BrokenItemData {
    ENGINE_TYPE_NAME(BrokenItemData)
    BreakableObjectsService::BreakableObjectType breakableObjectType =
        BreakableObjectsService::BreakableObjectType::Basketball;
    engine::AssetReference sprite;
    ENGINE_FIELDS(BrokenItemData);
};

// The broken modal's pictures, one per ride (editor data, content/configs/BrokenModalData.json).
class BrokenModalData {
public:
    ENGINE_TYPE_NAME(BrokenModalData)
    std::vector<BrokenItemData> _brokenItemsData;
    ENGINE_FIELDS(BrokenModalData);

    // The picture of the first entry of the ride, loaded once; null when no entry matches or its picture
    // cannot be read (logged).
    std::shared_ptr<engine::Sprite> GetSprite(BreakableObjectsService::BreakableObjectType type);

    // The asset at content/configs/BrokenModalData.json; empty (logged) when it cannot be read.
    static std::shared_ptr<BrokenModalData> Load();

private:
    std::map<BreakableObjectsService::BreakableObjectType, std::shared_ptr<engine::Sprite>> _sprites;
};

}  // namespace game::Screens
