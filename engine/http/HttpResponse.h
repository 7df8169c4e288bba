#pragma once

#include <string>

#include "engine/http/HttpResult.h"

namespace engine {

struct HttpResponse {
    bool Ok = false;  // an answer arrived and its status is below 400
    HttpResult Result = HttpResult::ConnectionError;
    int Status = 0;                // 0 when no answer arrived
    std::string ErrorDescription;  // empty when Ok
    std::string Body;              // the answer's body, also for error statuses
};

}  // namespace engine
