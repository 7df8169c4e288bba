#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A load that failed: a missing or unreadable file, a key outside the content folder, a template or
// configuration that does not decode. The message names the file and, for templates, the object path
// and the field.
class AssetError : public std::runtime_error {
public:
    explicit AssetError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
