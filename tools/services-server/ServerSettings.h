#pragma once

#include <cstddef>
#include <string>

namespace tools {

// What the services server is started with. It always listens on the loopback interface.
struct ServerSettings {
    // Token the game's SDK is configured with in development; every protected path checks it.
    static constexpr const char* DEFAULT_TOKEN = "local-services-token";

    int Port = 0;                           // 0: pick a free port
    std::string Token = DEFAULT_TOKEN;      // expected in "Authorization: Bearer <token>"
    std::string ConfigDocumentPath;         // answer of GET /api/v1.0/config; empty: an empty document
    std::string DatabasePath = ":memory:";  // SQLite file that keeps the accepted requests
    std::string GeoCountryCode = "DE";
    std::string GeoCity = "Berlin";
    // A request body longer than this is refused with 413, without being read.
    std::size_t MaxBodyBytes = 1024 * 1024;
    // A client that sends nothing for this long (within the head or the body) is dropped.
    int ReadTimeoutSeconds = 5;
    // Requests served at the same time; a slow client holds one worker until its read times out.
    int WorkerThreads = 64;
};

}  // namespace tools
