/*
 * Counts live instances so that the first one installs a recording handler for SIGTERM and SIGINT
 * and the last one puts back the earlier handlers.
 */
#include "engine/platform/QuitSignals.h"

#include <signal.h>

#include <csignal>

namespace engine {

namespace {

volatile std::sig_atomic_t g_signal = 0;
int g_instances = 0;
struct sigaction g_previousTerm {};
struct sigaction g_previousInt {};

extern "C" void RecordQuitSignal(int number) {
    g_signal = number;
}

}  // namespace

QuitSignals::QuitSignals() {
    if (g_instances++ > 0) {
        return;
    }
    g_signal = 0;
    struct sigaction action {};
    action.sa_handler = RecordQuitSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND restores the default action as the handler is entered; SA_RESTART lets many
    // system calls the signal interrupts resume instead of failing.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGTERM, &action, &g_previousTerm);
    sigaction(SIGINT, &action, &g_previousInt);
}

QuitSignals::~QuitSignals() {
    if (--g_instances > 0) {
        return;
    }
    sigaction(SIGTERM, &g_previousTerm, nullptr);
    sigaction(SIGINT, &g_previousInt, nullptr);
    g_signal = 0;
}

bool QuitSignals::Received() {
    return g_signal != 0;
}

int QuitSignals::Signal() {
    return g_signal;
}

}  // namespace engine
