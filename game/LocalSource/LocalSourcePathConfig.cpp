/*
 * Hands the media folders and the editor switch to a field visitor, the way the config is read
 * from JSON; a new member needs its own line here.
 */
#include "game/LocalSource/LocalSourcePathConfig.h"

#include "engine/json/FieldVisitor.h"

namespace game::LocalSource {

void LocalSourcePathConfig::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(spritePath));
    v(ENGINE_FIELD(videoPath));
    v(ENGINE_FIELD(audioPath));
    v(ENGINE_FIELD(projectSpritePath));
    v(ENGINE_FIELD(projectVideoPath));
    v(ENGINE_FIELD(projectAudioPath));
    v(ENGINE_FIELD(usePersistentDataPathForEditor));
}

}  // namespace game::LocalSource
