// services-server: the maker's web services on loopback, for tests and local play.
#include <signal.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>

#include "tools/services-server/ServerCommandLine.h"
#include "tools/services-server/ServicesServer.h"

int main(int argc, char** argv) {
    const auto cl = tools::ServerCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (cl.ShowHelp) {
        std::cout << tools::ServerCommandLine::Usage();
        return 0;
    }
    if (!cl.Error.empty()) {
        std::cerr << "services-server: " << cl.Error << '\n' << tools::ServerCommandLine::Usage();
        return 2;
    }

    // Block the stop signals in every thread; the main thread waits for them below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        tools::ServicesServer server(cl.Settings);
        server.Start();
        std::cout << "listening on " << server.BaseUrl() << std::endl;
        int received = 0;
        sigwait(&stopSignals, &received);
        server.Stop();
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
