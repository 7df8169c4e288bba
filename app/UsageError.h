#pragma once

#include <stdexcept>
#include <string>

namespace app {

// Bad input on the command line or in a file it names; catgame reports it in one line and exits with 2.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace app
