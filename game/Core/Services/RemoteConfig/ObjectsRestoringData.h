#pragma once

#include "engine/json/Fields.h"

namespace game::Core::Services::RemoteConfig {

// The remote "objectsRestoringData": minutes until a broken world object comes back, for rare and for
// often-restored objects (the defaults asset holds zeros).
struct ObjectsRestoringData {
    float RareObjectUpdateTime = 0.0f;
    float OftenObjectUpdateTime = 0.0f;

    ENGINE_FIELDS(ObjectsRestoringData);
    friend bool operator==(const ObjectsRestoringData&, const ObjectsRestoringData&) = default;
};

}  // namespace game::Core::Services::RemoteConfig
