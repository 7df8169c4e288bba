/*
 * Sends JSON requests below one base URL and turns the answers into objects or errors. Get, Post
 * and Deliver each build the whole request first and then await SendRequest, which throws
 * WebRequestError for a missing address or a failed answer. They differ in what they make of the
 * body: Post takes an empty one as an empty object, and Deliver only reports whether it was
 * acceptable. Base URL and headers are copied into the request as it is built, so later changes do
 * not reach it.
 */
#include "packages/services-sdk/Core/Utils/JsonWebRequestWrapper.h"

#include <stdexcept>

#include "engine/core/Text.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonText.h"
#include "packages/services-sdk/Core/OrbexRuntime.h"
#include "packages/services-sdk/Core/Utils/WebRequestError.h"

namespace game::OrbexSdk::Core::Utils {

namespace {

engine::JsonValue ParseObject(const std::string& body) {
    engine::JsonValue value = engine::JsonValue::Parse(body);
    // Arrays and plain values parse as JSON too, but callers rely on an object. The refusal is a
    // JsonError, the type that Deliver catches.
    if (!value.IsObject()) {
        throw engine::JsonError("The answer is not a JSON object but " +
                                std::string(engine::JsonValue::KindName(value.GetKind())));
    }
    return value;
}

// A service without an address (an empty setting, with or without a path after it) is not asked.
bool HasAddress(const std::string& baseUrl) {
    // The order matters, because front() must not be called on an empty string.
    return !baseUrl.empty() && baseUrl.front() != '/';
}

}  // namespace

JsonWebRequestWrapper::JsonWebRequestWrapper(std::shared_ptr<engine::IHttpClient> http)
    : _http(http ? std::move(http) : OrbexRuntime::Current().Http()) {
    // Both names are taken from here on, so AddHeader refuses a second value for either.
    _headers.emplace_back("Content-Type", "application/json");
    _headers.emplace_back("Accept", "application/json");
}

JsonWebRequestWrapper& JsonWebRequestWrapper::SetBaseUrl(std::string baseUrl) {
    _baseUrl = std::move(baseUrl);
    return *this;
}

JsonWebRequestWrapper& JsonWebRequestWrapper::AddHeader(std::string name, std::string value) {
    for (const auto& header : _headers) {
        // HTTP header names ignore case, so "accept" counts as a duplicate of "Accept".
        if (engine::EqualsIgnoreCaseAscii(header.first, name)) {
            throw std::invalid_argument("The header " + name + " is already set");
        }
    }
    _headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

engine::HttpRequest JsonWebRequestWrapper::GetFilledRequest(const std::string& url) const {
    engine::HttpRequest request;
    // The two parts are joined as they are; no slash is put between them.
    request.Url = _baseUrl + url;
    request.Headers = _headers;
    return request;
}

// The parameters are taken by value, so the coroutine owns them even when the caller's arguments
// are gone.
engine::Task<engine::JsonValue> JsonWebRequestWrapper::Get(std::string url, QueryParams queryParams) {
    if (!queryParams.empty()) {
        std::string query;
        for (const auto& [name, value] : queryParams) {
            // The query is empty only before the first pair, so the '&' stands between pairs and
            // not at either end.
            if (!query.empty()) {
                query += '&';
            }
            query += name;
            query += '=';
            query += engine::JsonText(value);
        }
        url += '?';
        url += query;
    }
    engine::HttpRequest request = GetFilledRequest(url);
    request.Method = engine::HttpMethod::GET;
    request.TimeoutSeconds = GET_TIMEOUT_SECONDS;
    const std::string body = co_await SendRequest(std::move(request));
    // Unlike in Post, an empty body gets no special treatment and goes to the parser.
    co_return ParseObject(body);
}

// Post and Deliver both build their request here, so they send the same thing for the same input.
engine::HttpRequest JsonWebRequestWrapper::PostRequest(const std::string& url, const engine::JsonValue& data,
                                                       int timeoutSeconds) const {
    engine::HttpRequest request = GetFilledRequest(url);
    request.Method = engine::HttpMethod::POST;
    request.TimeoutSeconds = timeoutSeconds;
    request.Body = data.Dump();
    return request;
}

engine::Task<engine::JsonValue> JsonWebRequestWrapper::Post(std::string url, engine::JsonValue data,
                                                            int timeoutSeconds) {
    engine::HttpRequest request = PostRequest(url, data, timeoutSeconds);
    const std::string body = co_await SendRequest(std::move(request));
    if (body.empty()) {
        co_return engine::JsonValue::MakeObject();
    }
    co_return ParseObject(body);
}

engine::Task<bool> JsonWebRequestWrapper::Deliver(std::string url, engine::JsonValue data,
                                                  int timeoutSeconds) {
    engine::HttpRequest request = PostRequest(url, data, timeoutSeconds);
    const std::string body = co_await SendRequest(std::move(request));
    if (body.empty()) {
        co_return true;
    }
    // The parsed value is dropped; only whether it is an object counts. SendRequest was awaited
    // outside this try, so a failed request throws instead of giving false.
    try {
        ParseObject(body);
    } catch (const engine::JsonError&) {
        co_return false;
    }
    co_return true;
}

engine::Task<std::string> JsonWebRequestWrapper::SendRequest(engine::HttpRequest request) const {
    if (!HasAddress(_baseUrl)) {
        throw WebRequestError("no address", engine::HttpResult::InvalidRequest, 0);
    }
    // The routine keeps the client; it does not touch this wrapper once it waits.
    const std::shared_ptr<engine::IHttpClient> http = _http;
    engine::HttpResponse response = co_await http->SendAsync(std::move(request));
    if (!response.Ok) {
        throw WebRequestError(response.ErrorDescription, response.Result, response.Status);
    }
    // A member is not moved implicitly on co_return, so the explicit move saves a copy of the
    // body.
    co_return std::move(response.Body);
}

}  // namespace game::OrbexSdk::Core::Utils
