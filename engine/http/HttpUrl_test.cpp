#include "engine/http/HttpUrl.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct GoodCase {
    const char* Text;
    const char* Scheme;
    const char* Host;
    int Port;
    const char* Target;
};

TEST(HttpUrl, SplitsHttpAndHttpsAddresses) {
    const GoodCase cases[] = {
        {"http://127.0.0.1:8080/api/v2/transaction/", "http", "127.0.0.1", 8080, "/api/v2/transaction/"},
        {"https://geo.example.org", "https", "geo.example.org", 443, "/"},
        {"HTTP://Host:81?x=1&y=2", "http", "Host", 81, "/?x=1&y=2"},
        {"http://h/a//b?q=1#frag", "http", "h", 80, "/a//b?q=1"},
        {"http://[::1]:9000/status", "http", "::1", 9000, "/status"},
        {"https://[::1]/", "https", "::1", 443, "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        std::string error;
        const auto url = HttpUrl::Parse(c.Text, error);
        ASSERT_TRUE(url) << error;
        EXPECT_EQ(url->Scheme, c.Scheme);
        EXPECT_EQ(url->Host, c.Host);
        EXPECT_EQ(url->Port, c.Port);
        EXPECT_EQ(url->Target, c.Target);
    }
    std::string error;
    EXPECT_EQ(HttpUrl::Parse("http://[::1]:9000/x", error)->SchemeHostPort(), "http://[::1]:9000");
}

TEST(HttpUrl, RefusesWhatItCannotSendSafely) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "no address"},
        {"/collector/event", "no scheme"},
        {"ftp://host/file", "unsupported scheme 'ftp'"},
        {"file:///etc/passwd", "unsupported scheme 'file'"},
        {"http://", "no host"},
        {"http://:80/x", "no host"},
        {"http://host:/x", "empty port"},
        {"http://host:0/", "bad port"},
        {"http://host:65536/", "bad port"},
        {"http://host:12ab/", "bad port"},
        {"http://user:pw@host/", "user information"},
        {"http://host/a b", "spaces or control"},
        {"http://host/a\r\nX-Injected: 1", "spaces or control"},
        {"http://ho$t/", "bad host"},
        {"http://[::1/", "unclosed"},
    };
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(HttpUrl::Parse(text, error));
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine
