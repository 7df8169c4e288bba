/*
 * Lists the shaker settings for the field visitor; the member names act as JSON keys, so renaming
 * one breaks stored data.
 */
#include "game/Utils/CameraShake/ShakerConfig.h"

#include "engine/json/FieldVisitor.h"

namespace game::Utils::CameraShake {

void ShakerConfig::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_shakeDuration));
    v(ENGINE_FIELD(_strength));
    v(ENGINE_FIELD(_vibrato));
    v(ENGINE_FIELD(_randomness));
    v(ENGINE_FIELD(_offsetRotation));
}

}  // namespace game::Utils::CameraShake
