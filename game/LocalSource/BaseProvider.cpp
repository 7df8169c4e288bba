/*
 * Builds the file addresses for the providers, with the extension supplied by the derived class's
 * FileType.
 */
#include "game/LocalSource/BaseProvider.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"

namespace game::LocalSource {

BaseProvider::BaseProvider(std::string localStoragePath) : _localStoragePath(std::move(localStoragePath)) {}

std::string BaseProvider::GetDirectoryUrl() const {
    return std::string(UNIX_FILE_REQUEST) + _localStoragePath + "/";
}

std::string BaseProvider::GetFileUrl(std::string_view fileName) const {
    if (fileName.find_first_of("/\\") != std::string_view::npos) {
        const std::string message =
            "Local source: the file name \"" + std::string(fileName) + "\" has a folder part and is refused";
        engine::Log::Warning(message);
        throw std::invalid_argument(message);
    }
    return GetDirectoryUrl() + std::string(fileName) + std::string(FileType());
}

}  // namespace game::LocalSource
