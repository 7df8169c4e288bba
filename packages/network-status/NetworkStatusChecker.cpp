/*
 * Runs two loops, a timed HTTP probe and a per-frame reachability check, that feed one connection
 * status. Both report through TryUpdateStatus, which raises the event only on a real change. The
 * tasks take the shared State by value rather than the checker, so they can finish after the
 * checker is destroyed. IsRunning is the signal that ends the loops.
 */
#include "packages/network-status/NetworkStatusChecker.h"

#include "engine/async/Wait.h"
#include "engine/core/Application.h"
#include "engine/http/HttpClient.h"

namespace game::Quillo::NetworkStatus {

namespace {

// A function-local static is built on first use, so the address can be set during static
// initialisation of another source file.
std::string& DefaultProbeUrlStorage() {
    static std::string url;
    return url;
}

}  // namespace

struct NetworkStatusChecker::State {
    int RequestTimeout = 0;
    int ConnectionTestInterval = 0;
    bool IsRunning = false;
    bool IsConnected = false;
    std::string ProbeUrl;
    std::shared_ptr<engine::IHttpClient> Http;
    engine::Event<bool> OnStatusChange;

    // The new value is stored before the event is raised, so a listener that asks IsConnected
    // already sees it.
    void TryUpdateStatus(bool status) {
        if (status == IsConnected) {
            return;
        }
        IsConnected = status;
        OnStatusChange.Raise(status);
    }
};

// The default address is copied here; changing it later does not affect checkers that already
// exist.
NetworkStatusChecker::NetworkStatusChecker(int requestTimeout, int connectionTestInterval)
    : NetworkStatusChecker(requestTimeout, connectionTestInterval, DefaultProbeUrl()) {}

NetworkStatusChecker::NetworkStatusChecker(int requestTimeout, int connectionTestInterval,
                                           std::string probeUrl, std::shared_ptr<engine::IHttpClient> http)
    : _state(std::make_shared<State>()) {
    _state->RequestTimeout = requestTimeout;
    _state->ConnectionTestInterval = connectionTestInterval;
    // The starting status comes from the platform flag, before any probe and without raising the
    // event.
    _state->IsConnected = engine::Application::IsInternetReachable();
    _state->ProbeUrl = std::move(probeUrl);
    _state->Http = http ? std::move(http) : std::make_shared<engine::HttpClient>();
}

NetworkStatusChecker::~NetworkStatusChecker() {
    // Loops and probes still under way end on their own without calling anyone.
    _state->IsRunning = false;
    _state->OnStatusChange.Clear();
}

void NetworkStatusChecker::SetDefaultProbeUrl(std::string probeUrl) {
    DefaultProbeUrlStorage() = std::move(probeUrl);
}

const std::string& NetworkStatusChecker::DefaultProbeUrl() {
    return DefaultProbeUrlStorage();
}

bool NetworkStatusChecker::IsConnected() const {
    return _state->IsConnected;
}

bool NetworkStatusChecker::IsRunning() const {
    return _state->IsRunning;
}

engine::Event<bool>& NetworkStatusChecker::StatusChanged() {
    return _state->OnStatusChange;
}

engine::EventHandle NetworkStatusChecker::AddStatusChangeListener(Listener listener) {
    return _state->OnStatusChange.Add(std::move(listener));
}

bool NetworkStatusChecker::RemoveStatusChangeListener(engine::EventHandle handle) {
    return _state->OnStatusChange.Remove(handle);
}

engine::Task<bool> NetworkStatusChecker::TestConnection(std::shared_ptr<State> state, int timeout) {
    if (state->ProbeUrl.empty()) {
        co_return false;
    }
    // An exception from the request becomes a plain false, so a failed request does not end the
    // probe loop.
    try {
        const engine::HttpResponse response =
            co_await state->Http->SendAsync(engine::HttpRequest::Get(state->ProbeUrl, timeout));
        co_return response.Ok;
    } catch (...) {
        co_return false;
    }
}

engine::Task<bool> NetworkStatusChecker::TestActualConnection(std::shared_ptr<State> state, int timeout) {
    // With a request time-out of 5, a timeout of -1 gives 5, while 0 is passed on as 0.
    const bool result = co_await TestConnection(state, timeout < 0 ? state->RequestTimeout : timeout);
    state->TryUpdateStatus(result);
    co_return result;
}

engine::Task<bool> NetworkStatusChecker::TestActualConnection(int timeout) {
    return TestActualConnection(_state, timeout);
}

engine::Task<> NetworkStatusChecker::ConnectionTest(std::shared_ptr<State> state) {
    while (state->IsRunning) {
        co_await TestActualConnection(state, -1);
        // The wait begins after the probe ends: at normal game speed, a 2 second probe and an
        // interval of 10 put the starts about 12 seconds apart.
        co_await engine::Delay(static_cast<float>(state->ConnectionTestInterval));
    }
}

engine::Task<> NetworkStatusChecker::ReachabilityTest(std::shared_ptr<State> state) {
    while (state->IsRunning) {
        // The platform flag is read only while connected, since it could change nothing otherwise.
        if (state->IsConnected && !engine::Application::IsInternetReachable()) {
            state->TryUpdateStatus(false);
        }
        co_await engine::NextFrame();
    }
}

void NetworkStatusChecker::Start() {
    // Must be set before the loops are launched, because each tests it before its first pass.
    _state->IsRunning = true;
    ConnectionTest(_state).Forget();
    ReachabilityTest(_state).Forget();
}

void NetworkStatusChecker::Stop() {
    // The last status is kept, and a probe still in flight can change it and notify listeners.
    _state->IsRunning = false;
}

}  // namespace game::Quillo::NetworkStatus
