#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/services-server/StoredRequest.h"

namespace tools {

// The accepted requests, kept in SQLite. Thread-safe.
class RequestStore {
public:
    explicit RequestStore(const std::string& databasePath);
    ~RequestStore();
    RequestStore(const RequestStore&) = delete;
    RequestStore& operator=(const RequestStore&) = delete;

    // Stores the request and gives its id.
    std::int64_t Add(const StoredRequest& request);
    // Requests in arrival order; only those of one path when path is not empty.
    std::vector<StoredRequest> List(const std::string& path = {}) const;
    void Clear();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace tools
