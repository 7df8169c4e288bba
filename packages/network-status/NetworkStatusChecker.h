#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/http/IHttpClient.h"

namespace game::Quillo::NetworkStatus {

// Whether the internet can really be reached. A GET of the connectivity probe address is the only way
// to become connected; the platform's reachability flag, read every frame while running, can only make
// it disconnected. Listeners get the new state on every change, in the order they were added.
//
// The probe address is a setting: the process-wide default (SetDefaultProbeUrl; empty at first, so
// every probe fails) unless one is given. Failures of every kind count as not connected and are not
// logged. Main thread only; the loops are tasks on the frame loop.
class NetworkStatusChecker {
public:
    using Listener = std::function<void(bool)>;

    // Seconds. http: null makes a client of its own.
    NetworkStatusChecker(int requestTimeout, int connectionTestInterval);
    NetworkStatusChecker(int requestTimeout, int connectionTestInterval, std::string probeUrl,
                         std::shared_ptr<engine::IHttpClient> http = nullptr);
    ~NetworkStatusChecker();
    NetworkStatusChecker(const NetworkStatusChecker&) = delete;
    NetworkStatusChecker& operator=(const NetworkStatusChecker&) = delete;

    static void SetDefaultProbeUrl(std::string probeUrl);
    static const std::string& DefaultProbeUrl();

    bool IsConnected() const;

    // A listener is removed by its handle, or by an equal delegate (the same object and member
    // function), the last equal one added first. Removing one never added changes nothing.
    engine::EventHandle AddStatusChangeListener(Listener listener);
    bool RemoveStatusChangeListener(engine::EventHandle handle);
    template <class C, class M>
    requires std::is_member_function_pointer_v<M> engine::EventHandle AddStatusChangeListener(C* object,
                                                                                              M method) {
        return StatusChanged().Add(object, method);
    }
    template <class C, class M>
    requires std::is_member_function_pointer_v<M>
    bool RemoveStatusChangeListener(C* object, M method) { return StatusChanged().Remove(object, method); }

    // Starts the probe loop (a probe with the request time-out, then a wait of the interval in scaled
    // game time, while running) and the per-frame reachability check. No guard against a second Start.
    void Start();
    // Both loops end at their next check; a probe in flight is not cancelled.
    void Stop();
    bool IsRunning() const;

    // Probes now (timeout in seconds; negative: the request time-out), updates the state and gives the
    // probe's result. Works whether running or not.
    engine::Task<bool> TestActualConnection(int timeout = -1);

    struct State;

private:
    engine::Event<bool>& StatusChanged();
    static engine::Task<bool> TestConnection(std::shared_ptr<State> state, int timeout);
    static engine::Task<bool> TestActualConnection(std::shared_ptr<State> state, int timeout);
    static engine::Task<> ConnectionTest(std::shared_ptr<State> state);
    static engine::Task<> ReachabilityTest(std::shared_ptr<State> state);

    std::shared_ptr<State> _state;
};

}  // namespace game::Quillo::NetworkStatus
