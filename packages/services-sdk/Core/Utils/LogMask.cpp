/*
 * Prepares JSON values, server texts and parser messages for log lines. MaskSecretMembers walks a
 * value recursively and asks IsSecretName about each member, while the two text helpers work on
 * plain strings. All results are new values; the input is not changed.
 */
#include "packages/services-sdk/Core/Utils/LogMask.h"

#include <array>

#include "engine/core/Text.h"
#include "engine/http/SecretMask.h"

namespace game::OrbexSdk::Core::Utils {

namespace {

// Letter case is ignored in the comparison, but underscores are not, so both spellings of a name
// are listed.
constexpr std::array<std::string_view, 6> SECRET_NAMES = {"token",   "purchaseToken", "purchase_token",
                                                          "orderId", "order_id",      "receipt"};

}  // namespace

bool LogMask::IsSecretName(std::string_view name) {
    for (std::string_view secret : SECRET_NAMES) {
        if (engine::EqualsIgnoreCaseAscii(name, secret)) {
            return true;
        }
    }
    return false;
}

engine::JsonValue LogMask::MaskSecretMembers(const engine::JsonValue& value) {
    if (value.IsObject()) {
        engine::JsonValue out = engine::JsonValue::MakeObject();
        for (const auto& [name, member] : value.AsObject()) {
            if (!IsSecretName(name)) {
                // Only members with harmless names are descended into; a secret member is replaced
                // whole, whatever it contains.
                out.Append(name, MaskSecretMembers(member));
            } else if (member.IsString()) {
                out.Append(name, engine::MaskSecret(member.AsString()));
            } else if (member.IsNull()) {
                // Null stays null, so a log still shows that the secret was absent.
                out.Append(name, nullptr);
            } else {
                out.Append(name, "***");
            }
        }
        return out;
    }
    if (value.IsArray()) {
        engine::JsonValue out = engine::JsonValue::MakeArray();
        for (const engine::JsonValue& element : value.AsArray()) {
            out.PushBack(MaskSecretMembers(element));
        }
        return out;
    }
    return value;
}

std::string LogMask::Excerpt(std::string_view text, std::size_t maxLength) {
    if (text.size() <= maxLength) {
        return std::string(text);
    }
    // The text is longer than maxLength here, so text[cut] is a valid index. If a two-byte
    // character spans bytes 299 and 300, a cut at 300 moves back to 299.
    std::size_t cut = maxLength;
    // Back off continuation bytes so that no UTF-8 sequence is split.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size() - cut) +
           " more characters)";
}

std::string LogMask::WithoutInputExcerpt(std::string_view message) {
    // When the marker is missing, find gives npos and substr keeps the whole message.
    const std::size_t excerpt = message.find("; last read:");
    return std::string(message.substr(0, excerpt));
}

}  // namespace game::OrbexSdk::Core::Utils
