/*
 * Names an event value and keeps its type, a 64-bit integer, a double or a string, with
 * constructors that pick the form.
 */
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace vendors::analytics {

// One parameter of an analytics event.
struct Parameter {
    std::string Name;
    std::variant<std::int64_t, double, std::string> Value;

    // A plain int is ambiguous between this and the double overload, so callers must pass
    // std::int64_t explicitly.
    Parameter(std::string name, std::int64_t value) : Name(std::move(name)), Value(value) {}
    Parameter(std::string name, double value) : Name(std::move(name)), Value(value) {}
    Parameter(std::string name, std::string value) : Name(std::move(name)), Value(std::move(value)) {}
    // The text is copied up to its terminator, so the pointer must not be null.
    Parameter(std::string name, const char* value) : Name(std::move(name)), Value(std::string(value)) {}
};

}  // namespace vendors::analytics
