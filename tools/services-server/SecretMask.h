#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tools {

// Masks a secret so that only its length class and last characters can be recognised.
std::string MaskSecret(std::string_view secret);

// "Bearer abc...": keeps the scheme, masks the credential.
std::string MaskAuthorization(std::string_view headerValue);

// A copy of the value with every member named "token" (at any depth) masked; with includePurchaseSecrets
// also the purchase secrets: members named "purchaseToken", "purchase_token", "orderId", "order_id" and
// "receipt" (as the purchase tracker and the analytics events carry them).
nlohmann::ordered_json MaskSecretMembers(const nlohmann::ordered_json& value, bool includePurchaseSecrets);

}  // namespace tools
