#pragma once

#include <string>
#include <vector>

#include "engine/assets/TemplateName.h"
#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"
#include "game/World/InteractableObjectsBase/ObjectTypes.h"

namespace game::Weapons {

// A weapon kind and the template key of its weapon object (a template whose root carries a WeaponVisual).
struct WeaponSettings {
    ENGINE_TYPE_NAME(WeaponSettings)
    InteractableObjectsBase::ObjectType _weaponType = InteractableObjectsBase::ObjectType::Egg;
    engine::TemplateName _weapon;
    ENGINE_FIELDS(WeaponSettings);

    InteractableObjectsBase::ObjectType WeaponType() const { return _weaponType; }
};

// The weapon kinds (content/configs/WeaponsConfig.json).
struct WeaponsConfig {
    ENGINE_TYPE_NAME(WeaponsConfig)
    std::vector<WeaponSettings> _settings;
    ENGINE_FIELDS(WeaponsConfig);

    const std::vector<WeaponSettings>& Settings() const { return _settings; }
};

}  // namespace game::Weapons
