#pragma once

namespace engine {

// How a request ended.
enum class HttpResult {
    Success,          // an answer with a status from 200 to 299
    ProtocolError,    // an answer with any other status (a redirect, which is not followed, or an error)
    ConnectionError,  // no connection, a failed name lookup, a broken transfer or TLS failure
    Timeout,          // the request's time limit passed
    InvalidRequest,   // no address, an unsupported scheme or a malformed address or header
    Aborted,          // the client was shut down before the answer came
    BodyTooLarge,     // the answer's body passed the client's limit; it was not kept
};

const char* HttpResultName(HttpResult result);

}  // namespace engine
