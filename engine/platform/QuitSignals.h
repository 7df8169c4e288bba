#pragma once

namespace engine {

// While an instance lives, SIGTERM and SIGINT ask the application to quit as closing its window does:
// the handler only records the signal (it is async-signal-safe), and PlatformDriver::QuitRequested
// reports it between frames, so the run ends through the usual quit (focus loss, saves). The handler
// is installed once, at the first instance, and the earlier handlers come back with the last one. A
// second signal of the same kind, while the first is being handled, ends the process the default way.
class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // A quit signal arrived while instances live.
    static bool Received();
    // The number of that signal, 0 when none arrived.
    static int Signal();
};

}  // namespace engine
