#include "game/LocalSource/SourceProvider.h"

#include <filesystem>

#include "engine/core/Application.h"

namespace game::LocalSource {

SourceProvider::SourceProvider(std::shared_ptr<LocalSourcePathConfig> config)
    : _spriteProvider(DeviceFolder(config->spritePath)),
      _audioProvider(DeviceFolder(config->audioPath)),
      _videoProvider(DeviceFolder(config->videoPath)) {}

std::string SourceProvider::DeviceFolder(const std::string& folder) {
    const std::filesystem::path path(folder);
    if (path.is_absolute() || engine::Application::PersistentDataPath().empty()) {
        return folder;
    }
    return (std::filesystem::path(engine::Application::PersistentDataPath()) / path).string();
}

}  // namespace game::LocalSource
