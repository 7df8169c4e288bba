/*
 * Records log entries for the lifetime of a LogCapture by registering a private sink with Log. The
 * log's thread fills the sink while the query methods read it, so both sides take the sink's own
 * mutex. Captures can nest, each with its own entries.
 */
#include "engine/core/LogCapture.h"

#include <algorithm>
#include <mutex>

#include "engine/core/ILogSink.h"
#include "engine/core/Log.h"

namespace engine {

class LogCapture::Sink final : public ILogSink {
public:
    void Write(const LogEntry& entry) override {
        std::lock_guard lock(mutex);
        entries.push_back(entry);
    }
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

LogCapture::LogCapture(bool muteStderr) : _sink(std::make_shared<Sink>()) {
    // Remembers to restore stderr only if this capture turned it off. A nested capture finds it
    // already off and leaves it muted when it ends.
    if (muteStderr && Log::StderrEnabled()) {
        Log::SetStderrEnabled(false);
        _restoreStderr = true;
    }
    Log::AddSink(_sink);
}

LogCapture::~LogCapture() {
    Log::RemoveSink(_sink);
    if (_restoreStderr)
        Log::SetStderrEnabled(true);
}

// Returns a copy, so later log writes or Clear do not affect the caller's list.
std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_sink->mutex);
    return _sink->entries;
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(_sink->mutex);
    return static_cast<std::size_t>(std::count_if(_sink->entries.begin(), _sink->entries.end(),
                                                  [&](const LogEntry& e) { return e.level == level; }));
}

// The match is case-sensitive, and an empty text matches any recorded entry.
bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(_sink->mutex);
    return std::any_of(_sink->entries.begin(), _sink->entries.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(_sink->mutex);
    return std::any_of(_sink->entries.begin(), _sink->entries.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

void LogCapture::Clear() {
    std::lock_guard lock(_sink->mutex);
    _sink->entries.clear();
}

}  // namespace engine
