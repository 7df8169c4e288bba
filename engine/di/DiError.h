#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Raised for misuse of the container or the signal bus: a missing binding, a cycle, two bindings where
// one is asked for, a binding made after the container started, a signal that was never declared.
// The message names the classes involved and the chain of requests that led there.
class DiError : public std::logic_error {
public:
    explicit DiError(const std::string& message) : std::logic_error(message) {}
};

}  // namespace engine
