#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/LogEntry.h"

namespace engine {

// A sink that records entries while it lives (for tests). By default stderr is muted meanwhile.
class LogCapture {
public:
    explicit LogCapture(bool muteStderr = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    // Entries of the given level.
    std::size_t Count(LogLevel level) const;
    // True when some entry (of any level) contains `text`.
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear();

private:
    class Sink;
    std::shared_ptr<Sink> _sink;
    bool _restoreStderr = false;
};

}  // namespace engine
