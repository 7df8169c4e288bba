#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Raised for text that is not valid JSON, and for JSON that does not fit the type it is decoded into.
// The message names the type and the member where decoding failed.
class JsonError : public std::runtime_error {
public:
    explicit JsonError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
