#pragma once

#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

// One line written to the log.
struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
};

// "Info", "Warning", "Error", "Exception".
const char* ToString(LogLevel level);

}  // namespace engine
