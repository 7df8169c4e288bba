#pragma once

// Header-only and free of the rest of the engine: tools/services-server, which stands for the remote
// services and links nothing of the engine, masks with the same rule by including this header.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// A secret (token, key) made fit for logs: "***" plus its last four characters when it is long enough
// for those not to give it away, else "***".
inline std::string MaskSecret(std::string_view secret) {
    constexpr std::size_t SHOWN = 4;
    constexpr std::size_t MIN_LENGTH_TO_SHOW = 12;
    if (secret.size() < MIN_LENGTH_TO_SHOW) {
        return "***";
    }
    return "***" + std::string(secret.substr(secret.size() - SHOWN));
}

// An Authorization header value with its credential masked: "Bearer ***abcd".
inline std::string MaskAuthorization(std::string_view headerValue) {
    const auto space = headerValue.find(' ');
    if (space == std::string_view::npos) {
        return MaskSecret(headerValue);
    }
    return std::string(headerValue.substr(0, space + 1)) + MaskSecret(headerValue.substr(space + 1));
}

}  // namespace engine
