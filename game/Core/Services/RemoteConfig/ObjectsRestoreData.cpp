/*
 * Hands the record's two fields to a visitor, under the member names that the JSON uses.
 */
#include "game/Core/Services/RemoteConfig/ObjectsRestoreData.h"

#include "engine/json/FieldVisitor.h"

namespace game::Core::Services::RemoteConfig {

void ObjectsRestoreData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(RareObjectUpdateTime));
    v(ENGINE_FIELD(OftenObjectUpdateTime));
}

}  // namespace game::Core::Services::RemoteConfig
