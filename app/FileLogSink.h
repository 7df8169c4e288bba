#pragma once

#include <fstream>

#include "engine/core/ILogSink.h"

namespace app {

// Writes every log entry as "[Level] message" to a file, flushed per entry.
class FileLogSink final : public engine::ILogSink {
public:
    explicit FileLogSink(std::ofstream file) : _file(std::move(file)) {}

    void Write(const engine::LogEntry& entry) override;

private:
    std::ofstream _file;
};

}  // namespace app
