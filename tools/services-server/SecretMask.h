#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/http/SecretMask.h"  // header-only: the rule the game's logs use, nothing linked

namespace tools {

// A secret masked so that only its length class and last characters can be recognised, and an
// Authorization value with its scheme kept and its credential masked: the same rule as the game's.
using engine::MaskAuthorization;
using engine::MaskSecret;

// A copy of the value with every member named "token" (at any depth) masked; with includePurchaseSecrets
// also the purchase secrets: members named "purchaseToken", "purchase_token", "orderId", "order_id" and
// "receipt" (as the purchase tracker and the analytics events carry them).
nlohmann::ordered_json MaskSecretMembers(const nlohmann::ordered_json& value, bool includePurchaseSecrets);

}  // namespace tools
