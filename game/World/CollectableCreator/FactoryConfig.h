#pragma once

#include <string>
#include <vector>

#include "engine/assets/TemplateName.h"
#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"
#include "game/World/InteractableObjectsBase/ObjectTypes.h"

namespace game::CollectableCreator {

// The template of one kind of item.
struct FactoryConfigItem {
    ENGINE_TYPE_NAME(FactoryConfigItem)
    InteractableObjectsBase::ObjectType objectType = InteractableObjectsBase::ObjectType::Blank;
    engine::TemplateName objectTemplate;
    ENGINE_FIELDS(FactoryConfigItem);
};

// The templates of the items one factory builds.
struct FactoryConfig {
    std::vector<FactoryConfigItem> Items;

    // The template key of the first item whose object type's member name equals `name` (compared
    // case-sensitively), or null.
    const engine::TemplateName* FindItem(const std::string& name) const;
};

// Templates carrying a StatableObject (content/configs/StatableFactoryConfig.json).
struct StatableFactoryConfig : FactoryConfig {
    ENGINE_TYPE_NAME(StatableFactoryConfig)
    ENGINE_FIELDS(StatableFactoryConfig);
};

// Templates carrying a plain Collectable (content/configs/CollectableFactoryConfig.json).
struct CollectableFactoryConfig : FactoryConfig {
    ENGINE_TYPE_NAME(CollectableFactoryConfig)
    ENGINE_FIELDS(CollectableFactoryConfig);
};

}  // namespace game::CollectableCreator
