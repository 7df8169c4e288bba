#pragma once

#include <string>

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"

namespace game::LocalSource {

// The device folders of local pictures, videos and sounds (content/configs/LocalSourcePathConfig.json).
// A relative folder lies in the application's persistent data folder. The project folders and the
// editor switch are for editor tools only.
struct LocalSourcePathConfig {
    ENGINE_TYPE_NAME(LocalSourcePathConfig)
    std::string spritePath;
    std::string videoPath;
    std::string audioPath;
    std::string projectSpritePath;
    std::string projectVideoPath;
    std::string projectAudioPath;
    bool usePersistentDataPathForEditor = false;

    ENGINE_FIELDS(LocalSourcePathConfig);
};

}  // namespace game::LocalSource
