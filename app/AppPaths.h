#pragma once

#include <filesystem>
#include <string_view>

namespace app {

// Where catgame keeps its files, and the checks made before anything is written. Failures throw UsageError.
class AppPaths {
public:
    // $XDG_DATA_HOME/catgame when that is an absolute path, else $HOME/.local/share/catgame.
    static std::filesystem::path DefaultDataDir(const char* xdgDataHome, const char* home);

    // The directory exists and is writable, or it can be created below its nearest existing ancestor.
    static void CheckWritableDirectory(const std::filesystem::path& dir, std::string_view option);

    // The file can be created or overwritten in an existing directory.
    static void CheckWritableFile(const std::filesystem::path& file, std::string_view option);
};

}  // namespace app
