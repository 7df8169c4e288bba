#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// An absolute http or https address split for sending.
struct HttpUrl {
    std::string Scheme;  // "http" or "https"
    std::string Host;    // without brackets for IPv6
    int Port = 0;
    std::string Target;  // path and query, starting with "/"

    // Gives the address, or nullopt with the reason in error.
    static std::optional<HttpUrl> Parse(std::string_view text, std::string& error);

    std::string SchemeHostPort() const;
};

}  // namespace engine
