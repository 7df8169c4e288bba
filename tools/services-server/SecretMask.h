#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tools {

// Masks a secret so that only its length class and last characters can be recognised.
std::string MaskSecret(std::string_view secret);

// "Bearer abc...": keeps the scheme, masks the credential.
std::string MaskAuthorization(std::string_view headerValue);

// A copy of the value with every member named "token" or "purchaseToken" (at any depth) masked.
nlohmann::ordered_json MaskSecretMembers(const nlohmann::ordered_json& value, bool includePurchaseToken);

}  // namespace tools
