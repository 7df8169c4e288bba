#include "engine/http/HttpUrl.h"

#include <cctype>

namespace engine {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (auto& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

bool IsHostChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}

}  // namespace

std::optional<HttpUrl> HttpUrl::Parse(std::string_view text, std::string& error) {
    if (text.empty()) {
        error = "no address";
        return std::nullopt;
    }
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) {
            error = "malformed address: spaces or control characters";
            return std::nullopt;
        }
    }
    const auto schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos) {
        error = "malformed address: no scheme";
        return std::nullopt;
    }
    HttpUrl url;
    url.Scheme = Lower(text.substr(0, schemeEnd));
    if (url.Scheme != "http" && url.Scheme != "https") {
        error = "unsupported scheme '" + url.Scheme + "'";
        return std::nullopt;
    }
    std::string_view rest = text.substr(schemeEnd + 3);
    const auto authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view target =
        authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);

    if (authority.find('@') != std::string_view::npos) {
        error = "malformed address: user information is not supported";
        return std::nullopt;
    }
    std::string_view portText;
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) {
            error = "malformed address: unclosed IPv6 host";
            return std::nullopt;
        }
        url.Host = std::string(authority.substr(1, close - 1));
        for (char c : url.Host) {
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') {
                error = "malformed address: bad IPv6 host";
                return std::nullopt;
            }
        }
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') {
                error = "malformed address: text after the IPv6 host";
                return std::nullopt;
            }
            portText = after.substr(1);
            if (portText.empty()) {
                error = "malformed address: empty port";
                return std::nullopt;
            }
        }
    } else {
        const auto colon = authority.find(':');
        url.Host = std::string(authority.substr(0, colon));
        for (char c : url.Host) {
            if (!IsHostChar(c)) {
                error = "malformed address: bad host";
                return std::nullopt;
            }
        }
        if (colon != std::string_view::npos) {
            portText = authority.substr(colon + 1);
            if (portText.empty()) {
                error = "malformed address: empty port";
                return std::nullopt;
            }
        }
    }
    if (url.Host.empty()) {
        error = "malformed address: no host";
        return std::nullopt;
    }
    if (portText.empty()) {
        url.Port = url.Scheme == "https" ? 443 : 80;
    } else {
        int port = 0;
        for (char c : portText) {
            if (!std::isdigit(static_cast<unsigned char>(c)) || port > 65535) {
                error = "malformed address: bad port";
                return std::nullopt;
            }
            port = port * 10 + (c - '0');
        }
        if (port < 1 || port > 65535) {
            error = "malformed address: bad port";
            return std::nullopt;
        }
        url.Port = port;
    }
    const auto fragment = target.find('#');
    target = target.substr(0, fragment);
    if (target.empty()) {
        url.Target = "/";
    } else if (target.front() == '?') {
        url.Target = "/" + std::string(target);
    } else {
        url.Target = std::string(target);
    }
    return url;
}

std::string HttpUrl::SchemeHostPort() const {
    const bool ipv6 = Host.find(':') != std::string::npos;
    return Scheme + "://" + (ipv6 ? "[" + Host + "]" : Host) + ":" + std::to_string(Port);
}

}  // namespace engine
