#include "tools/services-server/SecretMask.h"

namespace tools {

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
