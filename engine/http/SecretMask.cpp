#include "engine/http/SecretMask.h"

namespace engine {

std::string MaskSecret(std::string_view secret) {
    constexpr std::size_t SHOWN = 4;
    constexpr std::size_t MIN_LENGTH_TO_SHOW = 12;
    if (secret.size() < MIN_LENGTH_TO_SHOW) {
        return "***";
    }
    return "***" + std::string(secret.substr(secret.size() - SHOWN));
}

std::string MaskAuthorization(std::string_view headerValue) {
    const auto space = headerValue.find(' ');
    if (space == std::string_view::npos) {
        return MaskSecret(headerValue);
    }
    return std::string(headerValue.substr(0, space + 1)) + MaskSecret(headerValue.substr(space + 1));
}

}  // namespace engine
