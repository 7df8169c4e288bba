/*
 * Names the serialized fields of a weapon setting and of the config's list of settings for the
 * field visitor.
 */
#include "game/World/Weapons/WeaponsCommon/WeaponsConfig.h"

#include "engine/json/FieldVisitor.h"

namespace game::Weapons {

void WeaponSettings::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_weaponType));
    v(ENGINE_FIELD(_weapon));
}

void WeaponsConfig::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_settings));
}

}  // namespace game::Weapons
