/*
 * Turns an asset key into a file path by checking the key as plain text and then joining it to the
 * folder; the disk is not touched, so a missing file goes unnoticed here.
 */
#include "engine/assets/ContentPath.h"

#include "engine/assets/AssetError.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

bool SafeKey(std::string_view key) {
    if (key.empty() || key.front() == '/' || key.back() == '/') {
        return false;
    }
    std::size_t start = 0;
    while (start <= key.size()) {
        std::size_t end = key.find('/', start);
        std::string_view part =
            key.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // "a//b" splits into "a", "" and "b" and is refused for the empty part, while
        // "street/vase_01" passes.
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    for (char c : key) {
        // A colon could name a drive on Windows. The cast keeps bytes from 0x80 up, as in UTF-8
        // names, from counting as negative and so as control characters.
        if (c == '\\' || c == '\0' || c == ':' || static_cast<unsigned char>(c) < 0x20) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::filesystem::path ContentPath(const std::filesystem::path& root, std::string_view folder,
                                  std::string_view key, std::string_view extension) {
    if (!SafeKey(key)) {
        std::string message = "Assets: refused the key \"" + std::string(key) + "\": keys are names inside " +
                              (root / folder).string() + " (no absolute paths, \"..\" or backslashes)";
        Log::Error(message);
        throw AssetError(message);
    }
    std::filesystem::path file = root / folder / std::string(key);
    // Appended as text, not with replace_extension, so a key such as "v1.2" keeps its ".2".
    file += std::string(extension);
    return file;
}

}  // namespace engine
