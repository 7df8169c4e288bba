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
    // A text quoted from a server's answer or a parser, cut to its first MAX_EXCERPT characters (never
    // inside a UTF-8 sequence) with a note of how much was left out.
    static constexpr std::size_t MAX_EXCERPT = 300;
    static std::string Excerpt(std::string_view text, std::size_t maxLength = MAX_EXCERPT);
};

}  // namespace game::OrbexSdk::Core::Utils
