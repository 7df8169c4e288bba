#include "tools/services-server/SecretMask.h"

#include <cctype>

namespace tools {

bool IsSecretName(std::string_view name) {
    std::string folded;
    for (char c : name) {
        if (c != '_' && c != '-') {
            folded.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
    }
    const auto endsWith = [&folded](std::string_view tail) {
        return folded.size() >= tail.size() &&
               folded.compare(folded.size() - tail.size(), tail.size(), tail) == 0;
    };
    for (std::string_view tail : {"token", "apikey", "secret", "password"}) {
        if (endsWith(tail)) {
            return true;
        }
    }
    for (std::string_view secret : {"orderid", "receipt", "authorization", "cookie"}) {
        if (folded == secret) {
            return true;
        }
    }
    return false;
}

nlohmann::ordered_json MaskSecretMembers(const nlohmann::ordered_json& value) {
    if (value.is_object()) {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (const auto& [key, member] : value.items()) {
            if (!IsSecretName(key)) {
                out[key] = MaskSecretMembers(member);
            } else if (member.is_string()) {
                out[key] = MaskSecret(member.get<std::string>());
            } else if (member.is_null()) {
                out[key] = nullptr;
            } else {
                out[key] = "***";
            }
        }
        return out;
    }
    if (value.is_array()) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const auto& element : value) {
            out.push_back(MaskSecretMembers(element));
        }
        return out;
    }
    return value;
}

std::string MaskQuery(std::string_view query) {
    std::string out;
    std::size_t start = 0;
    while (start <= query.size()) {
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string_view pair = query.substr(start, end - start);
        const std::size_t eq = pair.find('=');
        if (!out.empty() || start > 0) {
            out += '&';
        }
        if (eq != std::string_view::npos && IsSecretName(pair.substr(0, eq))) {
            out += std::string(pair.substr(0, eq + 1)) + MaskSecret(pair.substr(eq + 1));
        } else {
            out += pair;
        }
        start = end + 1;
    }
    return out;
}

}  // namespace tools
