/*
 * Ties the restore-delay structs to their JSON fields, so renaming a member here also changes its
 * saved key.
 */
#include "game/World/InteractableObjectsBase/ObjectsRestoreData.h"

namespace game::ObjectsRestore {

void CustomObjectsUpdateData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(objectType));
    v(ENGINE_FIELD(UpdateTime));
}

void ObjectsUpdateConfig::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(ObjectsUpdateSet));
}

}  // namespace game::ObjectsRestore
