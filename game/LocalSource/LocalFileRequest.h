#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Task.h"

namespace game::LocalSource {

// A request that failed: the file is missing, unreadable or not of the expected kind.
class LocalFileRequestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a local file by its "file://" address, finishing on the next frame as a web request does.
class LocalFileRequest {
public:
    // The file's bytes; LocalFileRequestError when the address is not a file address or the file cannot
    // be read.
    static engine::Task<std::vector<std::uint8_t>> ReadAsync(std::string url);
    // The path of a "file://" address.
    static std::string PathOf(const std::string& url);
};

}  // namespace game::LocalSource
