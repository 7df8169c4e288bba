#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/http/HttpMethod.h"

namespace engine {

// One request. Only http and https addresses are sent; redirects are not followed.
struct HttpRequest {
    HttpMethod Method = HttpMethod::GET;
    std::string Url;
    // Header names are matched without regard to case; those with CR, LF or NUL are refused.
    std::vector<std::pair<std::string, std::string>> Headers;
    // UTF-8; sent as "application/json" unless a Content-Type header says otherwise.
    std::string Body;
    // The whole request, in real seconds; 0 or less: no limit of our own, only the library's long
    // per-step default (300 s to connect, to send and to receive).
    double TimeoutSeconds = 0;

    static HttpRequest Get(std::string url, double timeoutSeconds = 0);
    static HttpRequest Post(std::string url, std::string body, double timeoutSeconds = 0);
};

}  // namespace engine
