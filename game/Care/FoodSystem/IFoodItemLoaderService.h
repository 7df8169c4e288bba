#pragma once

#include <tsl/ordered_map.h>

#include "engine/async/Task.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Data/FoodItemType.h"

namespace engine {
class Transform;
}

namespace game::FoodSystem {

// One food object per kind for the food table, made from the kind's template "PF_Food{kind}".
class IFoodItemLoaderService {
public:
    virtual ~IFoodItemLoaderService() = default;

    // The object recorded per kind (a destroyed one reads null).
    virtual const tsl::ordered_map<FoodItemType, engine::Ref<engine::GameObject>>& FoodItems() const = 0;
    // Releases and destroys the kind's live object: true; false (and nothing changes) when it has none.
    virtual engine::Task<bool> UnloadFoodItem(FoodItemType type) = 0;
    // The kind's object at the point's world position; a kind that has a live object gives that object. A
    // cancelled token ends the load before the object is recorded, giving null and keeping nothing.
    virtual engine::Task<engine::Ref<engine::GameObject>> LoadFoodItem(
        FoodItemType type, engine::Transform* positionPoint, engine::CancellationToken token = {}) = 0;
    virtual engine::GameObject* GetFoodItem(FoodItemType itemType) const = 0;
};

}  // namespace game::FoodSystem
