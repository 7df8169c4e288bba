#pragma once

#include <string>
#include <string_view>

#include "engine/json/JsonValue.h"

namespace game::OrbexSdk::Core::Utils {

// Purchase secrets made fit for log lines. Members named "token", "purchaseToken", "purchase_token",
// "orderId", "order_id" or "receipt" (any letter case, at any depth) hold secrets: their texts are
// masked ("***" plus the last four characters of a long one), other values of theirs become "***".
class LogMask {
public:
    static bool IsSecretName(std::string_view name);
    // A copy of the value with every secret member masked.
    static engine::JsonValue MaskSecretMembers(const engine::JsonValue& value);
    // An error message without the excerpt of the input that a JSON parser quotes ("; last read: ...").
    static std::string WithoutInputExcerpt(std::string_view message);
};

}  // namespace game::OrbexSdk::Core::Utils
