#pragma once

namespace engine {

// How a request ended.
enum class HttpResult {
    Success,          // an answer with a status below 400
    ProtocolError,    // an answer with a status of 400 or more
    ConnectionError,  // no connection, a failed name lookup, a broken transfer or TLS failure
    Timeout,          // the request's time limit passed
    InvalidRequest,   // no address, an unsupported scheme or a malformed address or header
    Aborted,          // the client was shut down before the answer came
};

const char* HttpResultName(HttpResult result);

}  // namespace engine
