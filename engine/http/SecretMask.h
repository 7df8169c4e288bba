#pragma once

#include <string>
#include <string_view>

namespace engine {

// A secret (token, key) made fit for logs: "***" plus its last four characters when it is long enough
// for those not to give it away, else "***".
std::string MaskSecret(std::string_view secret);

// An Authorization header value with its credential masked: "Bearer ***abcd".
std::string MaskAuthorization(std::string_view headerValue);

}  // namespace engine
