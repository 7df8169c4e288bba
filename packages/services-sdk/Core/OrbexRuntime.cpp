/*
 * Keeps the process-wide pointer to the current runtime and ties the SDK's clean-up to quitting
 * and destruction. Construction makes the runtime current, builds the facade state and registers a
 * quit listener. At quit that listener first drains the HTTP client, then runs the delayed saves;
 * destruction ends the parts' lifetimes and hands the pointer back.
 */
#include "packages/services-sdk/Core/OrbexRuntime.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/http/HttpClient.h"
#include "packages/services-sdk/Core/OrbexFacadeState.h"

namespace game::OrbexSdk::Core {

namespace {
OrbexRuntime* g_current = nullptr;
}

OrbexRuntime::OrbexRuntime(engine::Preferences& preferences, OrbexSettings settings,
                           std::shared_ptr<engine::IHttpClient> http, std::filesystem::path dataFolder)
    : _preferences(&preferences),
      _settings(std::move(settings)),
      _http(http ? std::move(http)
                 : std::make_shared<engine::HttpClient>(
                       static_cast<std::size_t>(std::max(_settings.MaxAnswerBytes, 1)))),
      _dataFolder(dataFolder.empty() ? std::filesystem::path(engine::Application::PersistentDataPath())
                                     : std::move(dataFolder)),
      _previous(g_current) {
    g_current = this;
    // The facade's objects read the current runtime (addresses, client) when they are made.
    _facade = std::make_shared<FacadeState>();
    // The listener holds only a weak handle to _self, which dies with the runtime; after that the
    // lock fails and quitting does nothing here.
    engine::Application::Quitting().Add([self = std::weak_ptr<OrbexRuntime*>(_self)] {
        if (const std::shared_ptr<OrbexRuntime*> runtime = self.lock()) {
            (*runtime)->FinishAtQuit();
        }
    });
}

void OrbexRuntime::FinishAtQuit() {
    // Another kind of client gives null here, so the wait is skipped and only the saves run.
    if (auto* client = dynamic_cast<engine::HttpClient*>(_http.get())) {
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(QUIT_WAIT_SECONDS));
        // This loop blocks its thread, so it must poll the client itself for answers to be
        // handled. The deadline is checked between rounds only, so a slow Poll can run past it.
        while (client->PendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            client->Poll();
        }
        if (const std::size_t left = client->PendingCount(); left > 0) {
            engine::Log::Info("OrbexRuntime: {0} requests still under way at quit are left", left);
        }
    }
    // Last, because handling the answers above may leave something new to save.
    FlushPendingSaves();
}

OrbexRuntime::~OrbexRuntime() {
    // Background work may share ownership of a part and keep it alive, so its lifetime is ended
    // explicitly rather than by dropping the list.
    for (const auto& part : _parts) {
        part.second->_lifetime.End();
    }
    // A runtime that isn't current leaves the pointer alone. Nested runtimes should go in reverse
    // order of creation, since _previous is a plain pointer.
    if (g_current == this) {
        g_current = _previous;
    }
}

void OrbexRuntime::AddPendingSave(std::function<bool()> flush) {
    _pendingSaves.push_back(std::move(flush));
}

int OrbexRuntime::FlushPendingSaves() {
    int ran = 0;
    // A save may make a dispatcher (and register it): iterate over a snapshot.
    const std::vector<std::function<bool()>> saves = _pendingSaves;
    for (const auto& flush : saves) {
        try {
            // Only saves that report a write count: results of true, false and an exception give
            // 1. The exception is logged and the remaining saves still run.
            ran += flush() ? 1 : 0;
        } catch (...) {
            engine::Log::Exception(std::current_exception(), "OrbexRuntime::FlushPendingSaves");
        }
    }
    return ran;
}

OrbexRuntime& OrbexRuntime::Current() {
    if (!g_current) {
        throw std::logic_error("No OrbexRuntime: the services SDK needs one for the process");
    }
    return *g_current;
}

OrbexRuntime* OrbexRuntime::TryCurrent() noexcept {
    return g_current;
}

}  // namespace game::OrbexSdk::Core
