#include "tools/services-server/SecretMask.h"

namespace tools {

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

namespace {

bool IsPurchaseSecret(const std::string& key) {
    return key == "purchaseToken" || key == "purchase_token" || key == "orderId" || key == "order_id" ||
           key == "receipt";
}

}  // namespace

nlohmann::ordered_json MaskSecretMembers(const nlohmann::ordered_json& value, bool includePurchaseSecrets) {
    if (value.is_object()) {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (const auto& [key, member] : value.items()) {
            const bool secret = key == "token" || (includePurchaseSecrets && IsPurchaseSecret(key));
            if (secret && member.is_string()) {
                out[key] = MaskSecret(member.get<std::string>());
            } else {
                out[key] = MaskSecretMembers(member, includePurchaseSecrets);
            }
        }
        return out;
    }
    if (value.is_array()) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const auto& element : value) {
            out.push_back(MaskSecretMembers(element, includePurchaseSecrets));
        }
        return out;
    }
    return value;
}

}  // namespace tools
