#pragma once

#include <stdexcept>
#include <string>

namespace game::OrbexSdk::Core::Utils {

// A value file that cannot be read, decoded or written.
class FileStorageError : public std::runtime_error {
public:
    explicit FileStorageError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace game::OrbexSdk::Core::Utils
