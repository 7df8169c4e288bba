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

// Whether a member, query parameter or header of this name holds a secret. Names are compared without
// regard to letter case, "_" and "-": every name ending in "token" ("token", "purchaseToken",
// "access_token", "Token"), "apiKey" ("X-Api-Key"), "secret" or "password", and "orderId", "receipt",
// "authorization" and "cookie".
bool IsSecretName(std::string_view name);

// A copy of the value with every member of a secret name (at any depth) masked: texts as MaskSecret,
// other values (but null) as "***".
nlohmann::ordered_json MaskSecretMembers(const nlohmann::ordered_json& value);

// A query string ("a=1&token=xyz") with the values of secret names masked.
std::string MaskQuery(std::string_view query);

}  // namespace tools
