#pragma once

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace engine::testing {

// A fresh folder of its own under the system's temporary folder, removed with everything in it. The label
// (a test's name, say) only helps a reader find it: characters that are not letters, digits, '-' or '_'
// become '_', so a parameterised test's "Name/Case" makes one folder, not a path into a missing one.
class TempDir {
public:
    explicit TempDir(std::string label = "catgame-test") {
        std::replace_if(
            label.begin(), label.end(),
            [](unsigned char c) { return !(std::isalnum(c) || c == '-' || c == '_'); }, '_');
        std::string pattern = (std::filesystem::temp_directory_path() / (label + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder from " + pattern);
        }
        _path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace engine::testing
