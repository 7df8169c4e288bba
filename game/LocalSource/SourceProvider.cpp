/*
 * Turns the configured folders into device folders and builds one provider for each kind of media
 * over them.
 */
#include "game/LocalSource/SourceProvider.h"

#include <filesystem>

#include "engine/core/Application.h"

namespace game::LocalSource {

SourceProvider::SourceProvider()
    : _spriteProvider(DeviceFolder(Get<LocalSourcePathConfig>()->spritePath)),
      _audioProvider(DeviceFolder(Get<LocalSourcePathConfig>()->audioPath)),
      _videoProvider(DeviceFolder(Get<LocalSourcePathConfig>()->videoPath)) {}

// With the data folder "/data", "LocalSource/Pictures" becomes "/data/LocalSource/Pictures", while
// "/sdcard/pics" stays as it is.
std::string SourceProvider::DeviceFolder(const std::string& folder) {
    const std::filesystem::path path(folder);
    if (path.is_absolute() || engine::Application::PersistentDataPath().empty()) {
        return folder;
    }
    return (std::filesystem::path(engine::Application::PersistentDataPath()) / path).string();
}

}  // namespace game::LocalSource
