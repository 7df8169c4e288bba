#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Format.h"
#include "engine/core/ILogSink.h"

namespace engine {

// The engine log. Thread-safe. Writes to stderr by default ("[Warning] text"); more sinks can be added.
// With one argument the text is written as is; with more it is a composite format: Info("x={0}", 3).
class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    template <class A, class... R>
    static void Info(std::string_view format, const A& a, const R&... r) {
        Write(LogLevel::Info, engine::Format(format, a, r...));
    }
    template <class A, class... R>
    static void Warning(std::string_view format, const A& a, const R&... r) {
        Write(LogLevel::Warning, engine::Format(format, a, r...));
    }
    template <class A, class... R>
    static void Error(std::string_view format, const A& a, const R&... r) {
        Write(LogLevel::Error, engine::Format(format, a, r...));
    }

    // Logs an exception: "<context>: <what>" (or just "<what>" without context).
    static void Exception(const std::exception& e, std::string_view context = {});
    // Same for a caught exception of any type (e.g. inside catch (...) with std::current_exception()).
    static void Exception(std::exception_ptr e, std::string_view context = {});

    static void Write(LogLevel level, std::string_view message);

    static void AddSink(std::shared_ptr<ILogSink> sink);
    static void RemoveSink(const std::shared_ptr<ILogSink>& sink);
    // Turns the default stderr sink on or off (on at start).
    static void SetStderrEnabled(bool enabled);
    static bool StderrEnabled();
};

}  // namespace engine
