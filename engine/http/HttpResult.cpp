#include "engine/http/HttpResult.h"

namespace engine {

const char* HttpResultName(HttpResult result) {
    switch (result) {
        case HttpResult::Success:
            return "Success";
        case HttpResult::ProtocolError:
            return "ProtocolError";
        case HttpResult::ConnectionError:
            return "ConnectionError";
        case HttpResult::Timeout:
            return "Timeout";
        case HttpResult::InvalidRequest:
            return "InvalidRequest";
        case HttpResult::Aborted:
            return "Aborted";
        case HttpResult::BodyTooLarge:
            return "BodyTooLarge";
    }
    return "Unknown";
}

}  // namespace engine
