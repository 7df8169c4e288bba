#pragma once

#include <filesystem>

namespace game::Bootstrap {

// Where the game's editor data (the "content" folder) is.
class ContentRoot {
public:
    // The first "content" folder holding configs/RemoteConfigDefaults.json next to or above the
    // executable, else the source tree's content folder the build was made from, else "./content".
    static std::filesystem::path Find();
    // Whether `folder` looks like a content folder.
    static bool IsContentRoot(const std::filesystem::path& folder);
};

}  // namespace game::Bootstrap
