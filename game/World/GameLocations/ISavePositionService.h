#pragma once

#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/math/Vector3.h"
#include "game/World/GameLocations/SavePositionData.h"

namespace game::GameLocations {

// The saved poses of world objects, one record per object id, each stamped with its location.
class ISavePositionService {
public:
    virtual ~ISavePositionService() = default;
    // The first record of `id`, or null.
    virtual const SavePositionData* GetSavePositionData(const std::string& id) const = 0;
    // Creates or updates the record of `id` (its object type is kept from the first save), stamped with
    // the location the object belongs to; the time of the save becomes LastExitTime.
    virtual void SaveObjectData(const std::string& id, InteractableObjectsBase::ObjectType type,
                                const engine::Vector3& position, const engine::Vector3& eulerAngle,
                                float stateDuration, InteractableObjectsBase::StateType stateType,
                                InteractableObjectsBase::EffectType effect) = 0;
    // Deletes the record of `id`, if any.
    virtual void RemovePositionAndEulerAngle(const std::string& id) = 0;
    // The ids of the records of `location`, in list order.
    virtual std::vector<std::string> FindAllIdForLocation(LocationType location) const = 0;
    // The time of the most recent save (UTC); on a fresh install, when it was first asked for.
    virtual engine::DateTime LastExitTime() const = 0;
};

}  // namespace game::GameLocations
