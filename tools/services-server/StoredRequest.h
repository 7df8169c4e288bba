#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace tools {

// One request the server accepted, as kept in its database. Secrets are masked before storing.
struct StoredRequest {
    std::int64_t Id = 0;
    std::string Method;
    std::string Path;
    std::string Query;
    nlohmann::ordered_json Headers = nlohmann::ordered_json::object();
    std::string Body;
    std::int64_t ReceivedAtMs = 0;

    // The body parsed as JSON (null when it is empty or not JSON).
    nlohmann::ordered_json Json() const;
};

}  // namespace tools
