#pragma once

#include <stdexcept>
#include <string>

#include "engine/http/HttpResult.h"

namespace game::OrbexSdk::Core::Utils {

// A request of the JSON web client that did not succeed. The message is the HTTP client's error
// description ("no address" when the service has no address); it never holds a header or a body.
class WebRequestError : public std::runtime_error {
public:
    WebRequestError(const std::string& message, engine::HttpResult result, int status)
        : std::runtime_error(message), _result(result), _status(status) {}

    engine::HttpResult Result() const noexcept { return _result; }
    int Status() const noexcept { return _status; }  // 0 when no answer arrived

private:
    engine::HttpResult _result;
    int _status;
};

}  // namespace game::OrbexSdk::Core::Utils
