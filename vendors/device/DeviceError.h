/*
 * The exception a failed device request throws; what() returns the message given here.
 */
#pragma once

#include <stdexcept>
#include <string>

namespace vendors::device {

class DeviceError : public std::runtime_error {
public:
    explicit DeviceError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace vendors::device
