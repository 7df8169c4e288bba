#pragma once

#include <string>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"
#include "game/Core/Services/RemoteConfig/ObjectsRestoreData.h"
#include "game/World/InteractableObjectsBase/ObjectTypes.h"

namespace game::ObjectsRestore {

using InteractableObjectsBase::ObjectType;
using InteractableObjectsBase::ObjectUpdateType;

// What the restore service needs of a used-up object.
struct ObjectProcessingData {
    std::string Id;
    ObjectType objectType = ObjectType::Blank;
    ObjectUpdateType UpdateType = ObjectUpdateType::Rare;
};

using Core::Services::RemoteConfig::ObjectsRestoreData;

// The restore delay of one kind, in hours.
struct CustomObjectsUpdateData {
    ENGINE_TYPE_NAME(CustomObjectsUpdateData)
    ObjectType objectType = ObjectType::Blank;
    float UpdateTime = 0;
    ENGINE_FIELDS(CustomObjectsUpdateData);
};

// Editor data: content/configs/ObjectsUpdateConfig.json.
struct ObjectsUpdateConfig {
    ENGINE_TYPE_NAME(ObjectsUpdateConfig)
    std::vector<CustomObjectsUpdateData> ObjectsUpdateSet;
    ENGINE_FIELDS(ObjectsUpdateConfig);
};

}  // namespace game::ObjectsRestore
