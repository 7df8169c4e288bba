#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// The file of an asset key inside the content folder: `<root>/<folder>/<key><extension>`. Keys come
// from data (templates, remote configuration), so a key that could leave the folder (absolute, "..",
// a backslash, a NUL, empty parts) is refused with an error in the log and an AssetError.
std::filesystem::path ContentPath(const std::filesystem::path& root, std::string_view folder,
                                  std::string_view key, std::string_view extension);

}  // namespace engine
