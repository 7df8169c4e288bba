#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/services-server/FaultRule.h"
#include "tools/services-server/ServerSettings.h"
#include "tools/services-server/StoredRequest.h"

namespace tools {

// A small server for the maker's web services, listening on 127.0.0.1 only:
//   POST /collector/event, POST /collector/user-property          (event collector)
//   GET  /api/v1.0/config, POST /api/v1.0/experiment-variant      (remote configuration)
//   POST /api/v2/transaction/, POST /api/v2/transactions-restore/ (purchase tracker)
//   GET  /geo                                                     (IP geolocation, no token)
//   GET  /status                                                  (connectivity probe, no token)
// Protected paths want "Authorization: Bearer <token>" (401 otherwise); POST bodies must be JSON objects
// (400 otherwise). Every accepted request is stored. Faults can be set per path, in-process or through
// the admin paths (token required):
//   GET /admin/requests[?path=P], DELETE /admin/requests,
//   POST /admin/faults {"path", "mode": fail|delay|garbage, "status", "delay_ms", "times", "body"},
//   DELETE /admin/faults.
class ServicesServer {
public:
    using LogSink = std::function<void(const std::string&)>;

    // log receives one line per request, with tokens masked; by default lines go to stderr.
    explicit ServicesServer(ServerSettings settings, LogSink log = {});
    ~ServicesServer();
    ServicesServer(const ServicesServer&) = delete;
    ServicesServer& operator=(const ServicesServer&) = delete;

    // Binds 127.0.0.1 and starts serving on a background thread; gives the port.
    // Throws std::runtime_error when the port cannot be bound or the settings are unusable.
    int Start();
    // Stops serving; delayed answers in progress are cut short. Safe to call twice.
    void Stop();

    int Port() const;
    std::string BaseUrl() const;  // "http://127.0.0.1:<port>"

    void SetFault(const std::string& path, FaultRule rule);
    void ClearFaults();

    std::vector<StoredRequest> Requests(const std::string& path = {}) const;
    void ClearRequests();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace tools
