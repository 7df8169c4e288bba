#pragma once

#include <stdexcept>

namespace engine {

// Thrown by a cancelled wait (and by CancellationToken::ThrowIfCancellationRequested). Not an error.
class OperationCanceled : public std::runtime_error {
public:
    OperationCanceled() : std::runtime_error("The operation was canceled.") {}
    explicit OperationCanceled(const char* message) : std::runtime_error(message) {}
};

}  // namespace engine
