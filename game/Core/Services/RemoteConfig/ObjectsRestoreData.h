#pragma once

#include "engine/json/Fields.h"

namespace game::Core::Services::RemoteConfig {

// The remote "objectsRestoringData": hours until a used-up world object comes back, for rarely and for
// often restored objects. A value that does not decode reads as zeros.
struct ObjectsRestoreData {
    float RareObjectUpdateTime = 0.0f;
    float OftenObjectUpdateTime = 0.0f;

    ENGINE_FIELDS(ObjectsRestoreData);
    friend bool operator==(const ObjectsRestoreData&, const ObjectsRestoreData&) = default;
};

}  // namespace game::Core::Services::RemoteConfig
