/*
 * Flushes after each line, so a process crash keeps earlier entries.
 */
#include "app/FileLogSink.h"

namespace app {

void FileLogSink::Write(const engine::LogEntry& entry) {
    _file << '[' << engine::ToString(entry.level) << "] " << entry.message << '\n';
    _file.flush();
}

}  // namespace app
