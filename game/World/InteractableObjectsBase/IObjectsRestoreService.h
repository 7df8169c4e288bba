#pragma once

#include <string>

#include "game/World/InteractableObjectsBase/ObjectsRestoreData.h"

namespace game::ObjectsRestore {

// The ids of used-up objects with the instant (UTC) at which each may come back; kept in a save package.
class IObjectsRestoreService {
public:
    virtual ~IObjectsRestoreService() = default;

    // True when `id` is not empty and registered.
    virtual bool ItemProcessing(const std::string& id) const = 0;
    // Registers the id with the restore delay of its kind or update type. Never overwrites an instant.
    virtual void ProcessObject(const ObjectProcessingData& data) = 0;
    virtual void ProcessObject(const std::string& id, float hours) = 0;
    // Registers the id for good.
    virtual void ProcessObject(const std::string& id) = 0;
    // Removes the id when its time has come.
    virtual bool TryRestoreObject(const std::string& id) = 0;
    virtual void TryRestoreObjects() = 0;
    virtual void ForceRestoreObject(const std::string& id) = 0;
    // Registers the id again with a fresh instant.
    virtual void ForceUpdateObjectProcessing(const ObjectProcessingData& data) = 0;
};

}  // namespace game::ObjectsRestore
