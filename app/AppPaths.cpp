/*
 * Chooses the default data directory from two environment values handed in by the caller, and
 * probes paths without creating or opening anything. Both checks make the path absolute, then
 * judge the path itself if it exists, or else the directory it would be created in. Their messages
 * start with the option's name and the path as the user typed it. The answer holds for the moment
 * of the call, so a later write can still fail.
 */
#include "app/AppPaths.h"

#include <string>
#include <system_error>

#include <unistd.h>

#include "app/UsageError.h"

namespace app {

namespace fs = std::filesystem;

namespace {

std::string Describe(std::string_view option, const fs::path& path) {
    return std::string(option) + " " + path.string();
}

// Creating an entry in a directory takes search permission as well as write permission.
bool CanWriteInto(const fs::path& dir) {
    return ::access(dir.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

fs::path AppPaths::DefaultDataDir(const char* xdgDataHome, const char* home) {
    // An empty or relative value is not absolute and falls through to home.
    if (xdgDataHome != nullptr && fs::path(xdgDataHome).is_absolute()) {
        return fs::path(xdgDataHome) / "catgame";
    }
    // An empty home counts as unset, since it would give the relative path ".local/share/catgame".
    if (home == nullptr || *home == '\0') {
        throw UsageError("neither XDG_DATA_HOME nor HOME is set; give --data-dir DIR");
    }
    return fs::path(home) / ".local" / "share" / "catgame";
}

void AppPaths::CheckWritableDirectory(const fs::path& dir, std::string_view option) {
    std::error_code error;
    // The walk up the parents needs this: the parent of a relative "saves" is an empty path, not
    // the working directory.
    const fs::path absolute = fs::absolute(dir, error);
    if (error) {
        throw UsageError(Describe(option, dir) + ": " + error.message());
    }
    // With the error argument a missing path does not throw but shows as a status that does not
    // exist.
    const auto status = fs::status(absolute, error);
    if (fs::exists(status)) {
        if (!fs::is_directory(status)) {
            throw UsageError(Describe(option, dir) + ": not a directory");
        }
        if (!CanWriteInto(absolute)) {
            throw UsageError(Describe(option, dir) + ": directory is not writable");
        }
        return;
    }
    // For /d/a/b where only /d exists, this tries /d/a and then decides on /d. The nearest
    // existing ancestor settles it, because the first new directory would be made there.
    for (fs::path ancestor = absolute.parent_path();; ancestor = ancestor.parent_path()) {
        const auto ancestorStatus = fs::status(ancestor, error);
        if (fs::exists(ancestorStatus)) {
            if (!fs::is_directory(ancestorStatus)) {
                throw UsageError(Describe(option, dir) + ": cannot be created, " + ancestor.string() +
                                 " is not a directory");
            }
            if (!CanWriteInto(ancestor)) {
                throw UsageError(Describe(option, dir) + ": cannot be created, " + ancestor.string() +
                                 " is not writable");
            }
            return;
        }
        // The root is its own parent, which ends the walk.
        if (ancestor == ancestor.parent_path()) {
            throw UsageError(Describe(option, dir) + ": cannot be created");
        }
    }
}

void AppPaths::CheckWritableFile(const fs::path& file, std::string_view option) {
    std::error_code error;
    const fs::path absolute = fs::absolute(file, error);
    // A path such as "sub/" ends in a slash and has an empty file name.
    if (error || file.filename().empty()) {
        throw UsageError(Describe(option, file) + ": not a file name");
    }
    const auto status = fs::status(absolute, error);
    if (fs::exists(status)) {
        if (fs::is_directory(status)) {
            throw UsageError(Describe(option, file) + ": is a directory");
        }
        // Overwriting needs write permission on the file alone, so its directory is not checked.
        if (::access(absolute.c_str(), W_OK) != 0) {
            throw UsageError(Describe(option, file) + ": file is not writable");
        }
        return;
    }
    const fs::path parent = absolute.parent_path();
    // Unlike a data directory, a missing parent is not accepted here, not even if it could be
    // created.
    if (!fs::is_directory(parent, error)) {
        throw UsageError(Describe(option, file) + ": directory " + parent.string() + " does not exist");
    }
    if (!CanWriteInto(parent)) {
        throw UsageError(Describe(option, file) + ": directory " + parent.string() + " is not writable");
    }
}

}  // namespace app
