#pragma once

#include <string>

#include "game/World/InteractableObjectsBase/ObjectsRestoreData.h"

namespace game::Locations::Bath::Common {

// The bathroom's shared decisions: which cabin holds the man, and whether a toilet's or the urinal's water
// is dirty. The water state lives in the objects-restore service under the object's id: registered means
// clean, until its restore time has passed.
class IToiletService {
public:
    virtual ~IToiletService() = default;
    // A fresh draw of a dirty-water chance; nothing in the bathroom asks it.
    virtual bool GetWaterState() = 0;
    // Whether the man sits in the cabin that asks now; each cabin of the draw asks once, when it starts.
    virtual bool CheckManInCabin() = 0;
    virtual bool IsWaterDirty(const std::string& id) const = 0;
    virtual void SetWaterDirty(const std::string& id) = 0;
    virtual void SetWaterClean(const ObjectsRestore::ObjectProcessingData& processingData) = 0;
};

}  // namespace game::Locations::Bath::Common
