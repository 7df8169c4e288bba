#include "engine/http/HttpRequest.h"

namespace engine {

HttpRequest HttpRequest::Get(std::string url, double timeoutSeconds) {
    HttpRequest r;
    r.Method = HttpMethod::GET;
    r.Url = std::move(url);
    r.TimeoutSeconds = timeoutSeconds;
    return r;
}

HttpRequest HttpRequest::Post(std::string url, std::string body, double timeoutSeconds) {
    HttpRequest r;
    r.Method = HttpMethod::POST;
    r.Url = std::move(url);
    r.Body = std::move(body);
    r.TimeoutSeconds = timeoutSeconds;
    return r;
}

}  // namespace engine
