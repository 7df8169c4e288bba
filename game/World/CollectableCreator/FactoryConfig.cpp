/*
 * Describes the template tables to the field visitor and searches them by the name of an object
 * type.
 */
#include "game/World/CollectableCreator/FactoryConfig.h"

#include "engine/json/EnumNames.h"
#include "engine/json/FieldVisitor.h"

namespace game::CollectableCreator {

void FactoryConfigItem::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(objectType));
    v(ENGINE_FIELD(objectTemplate));
}

const engine::TemplateName* FactoryConfig::FindItem(const std::string& name) const {
    for (const FactoryConfigItem& item : Items) {
        if (engine::EnumToString(item.objectType) == name) {
            // Points into Items, so the result is valid only while that vector is neither changed
            // nor destroyed.
            return &item.objectTemplate;
        }
    }
    return nullptr;
}

void StatableFactoryConfig::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Items));
}

void CollectableFactoryConfig::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Items));
}

}  // namespace game::CollectableCreator
