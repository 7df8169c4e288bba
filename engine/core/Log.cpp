/*
 * Sends each log message to stderr and to the registered sinks, all under one mutex that also
 * guards the sink list and the stderr switch. The exception overloads turn an exception into text
 * and end in Write, so there is a single output path.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<ILogSink>> sinks;
    bool stderrEnabled = true;
};
// Built on first use, so logging also works during static initialisation.
LogState& State() {
    static LogState* state = new LogState();  // never destroyed: logging works during static teardown
    return *state;
}
}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
        case LogLevel::Exception:
            return "Exception";
    }
    // Reached only by a value outside the enum.
    return "Info";
}

// The lock is held while sinks run, so stderr and each sink see entries in the same order. The
// mutex is not recursive: a sink that logs, or adds or removes sinks, from its Write would block
// on it.
void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    LogEntry entry{level, std::string(message)};
    std::lock_guard lock(state.mutex);
    if (state.stderrEnabled) {
        std::fprintf(stderr, "[%s] %s\n", ToString(level), entry.message.c_str());
    }
    for (const auto& sink : state.sinks)
        sink->Write(entry);
}

void Log::Exception(const std::exception& e, std::string_view context) {
    if (context.empty()) {
        Write(LogLevel::Exception, e.what());
    } else {
        std::string text(context);
        text += ": ";
        text += e.what();
        Write(LogLevel::Exception, text);
    }
}

void Log::Exception(std::exception_ptr e, std::string_view context) {
    if (!e)
        return;
    // Rethrowing is how the type behind an exception_ptr is recovered. Anything not derived from
    // std::exception has no what(), so it becomes "unknown exception", or "Save: unknown
    // exception" with the context "Save".
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Exception(ex, context);
    } catch (...) {
        std::string text(context);
        text += context.empty() ? "unknown exception" : ": unknown exception";
        Write(LogLevel::Exception, text);
    }
}

void Log::AddSink(std::shared_ptr<ILogSink> sink) {
    if (!sink)
        return;
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Duplicates are kept: a sink added twice receives each entry twice.
    state.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<ILogSink>& sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Removes every registration of the sink; one that was never added is ignored.
    state.sinks.erase(std::remove(state.sinks.begin(), state.sinks.end(), sink), state.sinks.end());
}

void Log::SetStderrEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.stderrEnabled = enabled;
}

bool Log::StderrEnabled() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.stderrEnabled;
}

}  // namespace engine
