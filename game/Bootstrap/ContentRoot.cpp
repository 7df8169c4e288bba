/*
 * Recognises a content folder by one known file and searches for it from the executable upwards.
 * The error_code overloads turn an unreadable path into "not found" instead of an exception.
 */
#include "game/Bootstrap/ContentRoot.h"

#include <system_error>

namespace game::Bootstrap {

namespace fs = std::filesystem;

bool ContentRoot::IsContentRoot(const fs::path& folder) {
    std::error_code error;
    return fs::is_regular_file(folder / "configs" / "RemoteConfigDefaults.json", error);
}

fs::path ContentRoot::Find() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        for (fs::path folder = executable.parent_path(); !folder.empty(); folder = folder.parent_path()) {
            if (IsContentRoot(folder / "content")) {
                return folder / "content";
            }
            // The parent of the root is the root itself, so without this check the loop would
            // never end.
            if (folder == folder.root_path()) {
                break;
            }
        }
    }
#ifdef CATGAME_SOURCE_CONTENT_DIR
    if (IsContentRoot(CATGAME_SOURCE_CONTENT_DIR)) {
        return CATGAME_SOURCE_CONTENT_DIR;
    }
#endif
    return fs::path("content");
}

}  // namespace game::Bootstrap
