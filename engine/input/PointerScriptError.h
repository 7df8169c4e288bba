#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A pointer script that cannot be read; the message names the line and the problem.
class PointerScriptError : public std::runtime_error {
public:
    PointerScriptError(int line, const std::string& message)
        : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + message : message),
          _line(line) {}

    // 1-based line of the fault, 0 when the fault is not on a line (an unreadable file).
    int Line() const { return _line; }

private:
    int _line;
};

}  // namespace engine
