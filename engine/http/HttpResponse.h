#pragma once

#include <string>

#include "engine/http/HttpResult.h"

namespace engine {

struct HttpResponse {
    bool Ok = false;  // an answer arrived and its status is 2xx
    HttpResult Result = HttpResult::ConnectionError;
    int Status = 0;                // 0 when no answer arrived
    std::string ErrorDescription;  // empty when Ok
    std::string Body;              // the answer's body, also for error statuses; empty when too large
};

}  // namespace engine
