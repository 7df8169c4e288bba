#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/http/HttpRequest.h"
#include "engine/http/IHttpClient.h"
#include "engine/json/JsonValue.h"

namespace game::OrbexSdk::Core::Utils {

// The SDK's HTTP client for JSON services. Requests go to the base address followed by the path (plain
// joining), with the standing headers "Content-Type" and "Accept" ("application/json") and those added.
// Both GET and POST are limited in time; every failure (no address, no connection, time limit, a status
// other than 2xx, an answer too large for the client) fails the task with WebRequestError, and an answer that
// is not a JSON object with engine::JsonError. Nothing is logged or retried here.
class JsonWebRequestWrapper {
public:
    using QueryParams = std::vector<std::pair<std::string, engine::JsonValue>>;

    static constexpr int GET_TIMEOUT_SECONDS = 10;

    // http: null uses the current OrbexRuntime's client.
    explicit JsonWebRequestWrapper(std::shared_ptr<engine::IHttpClient> http = nullptr);

    JsonWebRequestWrapper& SetBaseUrl(std::string baseUrl);
    // Throws std::invalid_argument when a header of that name (any letter case) is already present.
    JsonWebRequestWrapper& AddHeader(std::string name, std::string value);

    // Query entries are appended as "?name=value&..." (values in their text form, not escaped).
    engine::Task<engine::JsonValue> Get(std::string url, QueryParams queryParams = {});
    // An empty answer gives an empty object.
    engine::Task<engine::JsonValue> Post(std::string url, engine::JsonValue data, int timeoutSeconds);
    // A POST whose answer is only a receipt: any 2xx answer means the service took the data, whatever
    // its body. Gives false when that body is neither empty nor a JSON object (the caller may warn);
    // fails with WebRequestError as Post does.
    engine::Task<bool> Deliver(std::string url, engine::JsonValue data, int timeoutSeconds);

    const std::string& BaseUrl() const { return _baseUrl; }
    const std::vector<std::pair<std::string, std::string>>& Headers() const { return _headers; }

private:
    engine::HttpRequest GetFilledRequest(const std::string& url) const;
    engine::HttpRequest PostRequest(const std::string& url, const engine::JsonValue& data,
                                    int timeoutSeconds) const;
    engine::Task<std::string> SendRequest(engine::HttpRequest request) const;

    std::shared_ptr<engine::IHttpClient> _http;
    std::string _baseUrl;
    std::vector<std::pair<std::string, std::string>> _headers;
};

}  // namespace game::OrbexSdk::Core::Utils
