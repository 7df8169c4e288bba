#pragma once

#include "engine/core/LogEntry.h"

namespace engine {

// Receives every log entry. Called under the log's lock; must not log itself.
class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

}  // namespace engine
