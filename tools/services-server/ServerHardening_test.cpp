#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/services-server/SecretMask.h"
#include "tools/services-server/ServicesServer.h"

namespace tools {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* TOKEN = "hardening-token-0123456789";
constexpr const char* SECRET = "purchase-token-abcdefghijklmnop";
constexpr const char* ORDER_ID = "GPA.3345-7781-2290-11873";

class ServerHardeningTest : public ::testing::Test {
protected:
    void Start(ServerSettings settings = {}) {
        settings.Token = TOKEN;
        _server = std::make_unique<ServicesServer>(settings, [this](const std::string& line) {
            std::lock_guard lock(_logMutex);
            _log.push_back(line);
        });
        _server->Start();
    }

    httplib::Client Client() const {
        httplib::Client c("127.0.0.1", _server->Port());
        c.set_read_timeout(5, 0);
        return c;
    }

    static httplib::Headers Auth() { return {{"Authorization", std::string("Bearer ") + TOKEN}}; }

    std::vector<std::string> Log() {
        std::lock_guard lock(_logMutex);
        return _log;
    }

    // A raw connection to the server, for clients that send part of a request and then wait.
    int Connect() const {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(_server->Port()));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
            close(fd);
            return -1;
        }
        return fd;
    }

    // What the server answers on the connection (its head), or "" once it closes without an answer.
    static std::string ReadAnswer(int fd) {
        timeval wait{10, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
        std::string answer;
        char buffer[1024];
        ssize_t n = 0;
        while ((n = recv(fd, buffer, sizeof(buffer), 0)) > 0) {
            answer.append(buffer, static_cast<std::size_t>(n));
            if (answer.find("\r\n\r\n") != std::string::npos) {
                break;
            }
        }
        return answer;
    }

    std::unique_ptr<ServicesServer> _server;
    std::mutex _logMutex;
    std::vector<std::string> _log;
};

TEST_F(ServerHardeningTest, AMissingTokenOrAnOversizeBodyIsRefusedBeforeTheBodyIsRead) {
    Start();
    struct Case {
        const char* Name;
        bool WithToken;
        std::size_t Announced;
        const char* Status;
    };
    // Only the head and one byte are sent: the answer comes without waiting for the rest of the body.
    const Case cases[] = {
        {"no token", false, 100, " 401 "},
        {"oversize", true, 256u * 1024 * 1024, " 413 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const int fd = Connect();
        ASSERT_GE(fd, 0);
        std::string head =
            "POST /collector/event HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
        if (c.WithToken) {
            head += "Authorization: Bearer " + std::string(TOKEN) + "\r\n";
        }
        head += "Content-Length: " + std::to_string(c.Announced) + "\r\n\r\n{";
        ASSERT_EQ(send(fd, head.data(), head.size(), 0), static_cast<ssize_t>(head.size()));
        const std::string answer = ReadAnswer(fd);
        close(fd);
        EXPECT_NE(answer.find(c.Status), std::string::npos) << answer;
    }
    EXPECT_TRUE(_server->Requests().empty());
}

TEST_F(ServerHardeningTest, ABodyBeyondTheLimitWithoutALengthIsCutOffToo) {
    ServerSettings small;
    small.MaxBodyBytes = 1024;
    Start(small);
    const std::string part(4096, ' ');
    auto chunked = Client().Post(
        "/collector/event", Auth(),
        [&part](std::size_t, httplib::DataSink& sink) {
            for (int i = 0; i < 16 && sink.is_writable(); ++i) {
                sink.write(part.data(), part.size());
            }
            sink.done();
            return true;
        },
        "application/json");
    // The server answers 413 and closes; a client still writing may see only the closed connection.
    if (chunked) {
        EXPECT_EQ(chunked->status, 413);
    }
    EXPECT_TRUE(_server->Requests().empty());
    auto within = Client().Post("/collector/event", Auth(), R"({"events":[]})", "application/json");
    ASSERT_TRUE(within);
    EXPECT_EQ(within->status, 200) << "bodies within the limit pass";
    EXPECT_EQ(_server->Requests().size(), 1u);
}

TEST_F(ServerHardeningTest, SlowClientsDoNotStallStatusAndAreDroppedAfterTheReadTimeout) {
    ServerSettings settings;
    settings.ReadTimeoutSeconds = 2;
    Start(settings);
    // 40 clients that send half a request head and then nothing.
    std::vector<int> slow;
    for (int i = 0; i < 40; ++i) {
        const int fd = Connect();
        ASSERT_GE(fd, 0);
        const std::string part = "GET /status HTTP/1.1\r\nHost: 127";
        send(fd, part.data(), part.size(), 0);
        slow.push_back(fd);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    httplib::Client probe("127.0.0.1", _server->Port());
    probe.set_connection_timeout(1, 0);
    probe.set_read_timeout(1, 0);  // within the slow clients' read timeout
    auto status = probe.Get("/status");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->status, 200);

    // Past the read timeout the server lets go of them: none gets an answer, each connection closes.
    for (const int fd : slow) {
        EXPECT_EQ(ReadAnswer(fd).find(" 200 "), std::string::npos);
        close(fd);
    }
}

TEST_F(ServerHardeningTest, SecretsOfAnyLetterCaseAreMaskedInTheLogAndTheStore) {
    Start();
    Json params = Json::object();
    params["Token"] = SECRET;
    params["access_token"] = SECRET;
    params["ORDERID"] = ORDER_ID;
    params["purchase-token"] = SECRET;
    params["level"] = 3;
    Json item = Json::object();
    item["event_name"] = "in_app_module_deferred_purchase";
    item["event_params"] = params;
    Json body = Json::object();
    body["events"] = Json::array({item});
    httplib::Headers headers = Auth();
    headers.emplace("X-Api-Key", SECRET);
    const std::string path = "/collector/event?access_token=" + std::string(SECRET) + "&page=2";
    auto res = Client().Post(path.c_str(), headers, body.dump(), "application/json");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);

    const auto stored = _server->Requests("/collector/event");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Query, "access_token=***mnop&page=2");
    EXPECT_EQ(stored[0].Json()["events"][0]["event_params"]["level"], 3);
    auto listing = Client().Get("/admin/requests", Auth());
    ASSERT_TRUE(listing);
    const std::string kept = stored[0].Query + stored[0].Headers.dump() + stored[0].Body;
    for (const std::string& text : std::vector<std::string>{kept, listing->body, Log().at(0)}) {
        for (const char* secret : {TOKEN, SECRET, ORDER_ID}) {
            EXPECT_EQ(text.find(secret), std::string::npos) << text;
        }
    }
}

TEST(SecretMaskTest, NamesAreMatchedWithoutRegardToCaseOrSeparators) {
    for (const char* name :
         {"token", "Token", "TOKEN", "access_token", "purchaseToken", "purchase-token", "refreshToken",
          "orderId", "order_id", "Receipt", "password", "X-Api-Key", "authorization", "Cookie"}) {
        EXPECT_TRUE(IsSecretName(name)) << name;
    }
    for (const char* name : {"productId", "tokens_count", "event_name", "idfa", "page"}) {
        EXPECT_FALSE(IsSecretName(name)) << name;
    }
    EXPECT_EQ(MaskQuery(""), "");
    EXPECT_EQ(MaskQuery("a=1&Token=short&b"), "a=1&Token=***&b");
}

}  // namespace
}  // namespace tools
