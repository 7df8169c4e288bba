/*
 * Runs a real ServicesServer on loopback and checks it from three sides: the HTTP answers, the
 * requests it stored and the lines it logged. The fixture gives each of its tests a fresh server
 * with a known token, and its helpers send requests through short-lived httplib clients. Faults
 * are set either directly on the server object or through the admin paths, then seen from the
 * client side. A derived fixture adds a configuration file on disk, and the last tests build their
 * servers by hand because they check starting and restarting. A malformed request goes through a
 * raw socket.
 */
#include "tools/services-server/ServicesServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

namespace tools {
namespace {

using Json = nlohmann::ordered_json;

// Its last four characters matter: the masking tests expect exactly "***6789" for it. In the same
// way PURCHASE_TOKEN must end in "mnop" and ORDER_ID in "1873".
constexpr const char* TOKEN = "test-token-0123456789";
constexpr const char* PURCHASE_TOKEN = "purchase-token-abcdefghijklmnop";
constexpr const char* ORDER_ID = "GPA.3345-7781-2290-11873";
constexpr const char* RECEIPT = "{\"Store\":\"GooglePlay\",\"Payload\":\"receipt-body-0123456789\"}";

class ServicesServerTest : public ::testing::Test {
protected:
    // The derived fixture replaces this method instead of extending it, so that only one server is
    // started per test.
    void SetUp() override { StartServer({}); }

    // Takes the settings by value and overwrites their token, so a fixture server accepts TOKEN
    // whatever the caller passed. The log callback runs while the server handles requests on its
    // own thread, hence the lock around _log.
    void StartServer(ServerSettings settings) {
        settings.Token = TOKEN;
        _server = std::make_unique<ServicesServer>(settings, [this](const std::string& line) {
            std::lock_guard lock(_logMutex);
            _log.push_back(line);
        });
        _server->Start();
    }

    // Builds a new client per call, so no connection or header carries over between requests. With
    // the five second read timeout, an answer that does not come ends as an empty Result instead
    // of hanging the test.
    httplib::Client Client() const {
        httplib::Client c("127.0.0.1", _server->Port());
        c.set_read_timeout(5, 0);
        return c;
    }

    // Passing {} where a helper takes headers sends no Authorization at all, which differs from
    // leaving the argument out: the default is this valid token.
    static httplib::Headers Auth(const std::string& token = TOKEN) {
        return {{"Authorization", "Bearer " + token}};
    }

    // The Result is false when no HTTP answer arrived, whereas a 4xx or 5xx answer is still a true
    // Result. That is why tests assert the Result first and then compare the status.
    httplib::Result Post(const std::string& path, const std::string& body,
                         const httplib::Headers& headers = Auth()) const {
        return Client().Post(path.c_str(), headers, body, "application/json");
    }

    httplib::Result Get(const std::string& path, const httplib::Headers& headers = Auth()) const {
        return Client().Get(path.c_str(), headers);
    }

    // Returns a copy made under the lock, so a test can walk the lines while the server is free to
    // append more.
    std::vector<std::string> Log() {
        std::lock_guard lock(_logMutex);
        return _log;
    }

    std::unique_ptr<ServicesServer> _server;
    // Guards _log, which the server's callback writes and the test thread reads.
    std::mutex _logMutex;
    std::vector<std::string> _log;
};

struct ProtectedRoute {
    const char* Method;
    const char* Path;
};

// The test below sends every entry that is not "POST" as a GET, so a route with another method
// needs a change there too.
const ProtectedRoute PROTECTED[] = {
    {"POST", "/collector/event"},     {"POST", "/collector/user-property"},
    {"GET", "/api/v1.0/config"},      {"POST", "/api/v1.0/experiment-variant"},
    {"POST", "/api/v2/transaction/"}, {"POST", "/api/v2/transactions-restore/"},
};

TEST_F(ServicesServerTest, ProtectedPathsWantTheBearerToken) {
    for (const auto& route : PROTECTED) {
        SCOPED_TRACE(route.Path);
        const bool post = std::string(route.Method) == "POST";
        // In order: no header, a wrong token, the right token without a scheme, and the right
        // token under the wrong scheme. The last two show that the "Bearer " prefix is checked as
        // well as the token.
        const std::vector<httplib::Headers> refused = {{},
                                                       Auth("wrong-token"),
                                                       {{"Authorization", TOKEN}},
                                                       {{"Authorization", std::string("Basic ") + TOKEN}}};
        for (const auto& headers : refused) {
            auto res = post ? Post(route.Path, "{}", headers) : Get(route.Path, headers);
            ASSERT_TRUE(res);
            EXPECT_EQ(res->status, 401);
        }
        // Filtering by path matters here, because the accepted requests of earlier routes are
        // still in the store.
        EXPECT_TRUE(_server->Requests(route.Path).empty());

        auto ok = post ? Post(route.Path, R"({"a":1})") : Get(route.Path);
        ASSERT_TRUE(ok);
        EXPECT_EQ(ok->status, 200);
        EXPECT_TRUE(Json::parse(ok->body).is_object());
        // Exactly one entry after four refusals and one accepted request: refused requests leave
        // no trace in the store.
        ASSERT_EQ(_server->Requests(route.Path).size(), 1u);
        EXPECT_EQ(_server->Requests(route.Path)[0].Method, route.Method);
    }
}

TEST_F(ServicesServerTest, PostBodiesMustBeJsonObjectsAndTheServerKeepsServing) {
    // Covers an empty body, text that is not JSON, valid JSON of the wrong kind (array, number,
    // string, null) and an object that breaks off. Parsing alone is therefore not enough to pass;
    // the top level must be an object.
    for (const char* body : {"", "OK", "[1,2]", "42", "\"text\"", "{\"open\":", "null"}) {
        SCOPED_TRACE(body);
        auto res = Post("/collector/event", body);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400);
        EXPECT_TRUE(Json::parse(res->body).contains("error"));
    }
    EXPECT_TRUE(_server->Requests().empty());

    auto ok = Post("/collector/event", R"({"events":[]})");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
}

// A path the server does not know gives 404, while a known path with the wrong method gives 405.
// All three requests carry the valid token, so a 401 cannot hide the difference.
TEST_F(ServicesServerTest, UnknownPathsAndMethods) {
    auto unknown = Post("/collector/other", "{}");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);

    auto wrongMethod = Get("/collector/event");
    ASSERT_TRUE(wrongMethod);
    EXPECT_EQ(wrongMethod->status, 405);

    auto put = Client().Put("/api/v2/transaction/", Auth(), "{}", "application/json");
    ASSERT_TRUE(put);
    EXPECT_EQ(put->status, 405);
    EXPECT_TRUE(_server->Requests().empty());
}

TEST_F(ServicesServerTest, MalformedHttpGets400AndTheServerKeepsServing) {
    // A raw socket is used because httplib's client would only send a well-formed request line.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    // Port and address must be in network byte order, hence htons and htonl.
    addr.sin_port = htons(static_cast<uint16_t>(_server->Port()));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    const std::string junk = "THIS IS NOT HTTP\r\n\r\n";
    ASSERT_EQ(send(fd, junk.data(), junk.size(), 0), static_cast<ssize_t>(junk.size()));
    char buffer[256] = {};
    // Reading one byte less than the zeroed buffer holds keeps a terminating zero, so the buffer
    // can be turned into a string below. A result of 0 would mean the server closed the connection
    // without answering.
    const auto n = recv(fd, buffer, sizeof(buffer) - 1, 0);
    close(fd);
    ASSERT_GT(n, 0);
    // The spaces tie the match to the code in a status line such as "HTTP/1.1 400 Bad Request",
    // not to digits inside a longer number.
    EXPECT_NE(std::string(buffer).find(" 400 "), std::string::npos) << buffer;

    auto ok = Get("/status", {});
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
}

TEST_F(ServicesServerTest, GeoAndProbeNeedNoToken) {
    auto geo = Get("/geo", {});
    ASSERT_TRUE(geo);
    EXPECT_EQ(geo->status, 200);
    const auto body = Json::parse(geo->body);
    EXPECT_EQ(body["countryCode"], "DE");
    EXPECT_EQ(body["city"], "Berlin");

    auto probe = Get("/status", {});
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->status, 200);
    // Requests that need no token are stored like the others; without a path argument both are
    // counted.
    EXPECT_EQ(_server->Requests().size(), 2u);
}

TEST_F(ServicesServerTest, StoresMethodPathQueryHeadersAndBody) {
    httplib::Headers headers = Auth();
    headers.emplace("Accept", "application/json");
    auto res = Client().Post("/collector/event?x=1", headers, R"({"platform":"android","events":[1]})",
                             "application/json");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);

    // The request went to "/collector/event?x=1", yet it is found under the bare path: the query
    // is split off and kept in its own field.
    const auto stored = _server->Requests("/collector/event");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Method, "POST");
    EXPECT_EQ(stored[0].Query, "x=1");
    EXPECT_EQ(stored[0].Headers["Content-Type"], "application/json");
    EXPECT_EQ(stored[0].Headers["Accept"], "application/json");
    // REMOTE_ADDR is a name httplib's server uses for the peer address, not a header the client
    // sent, so it must not appear among the stored ones.
    EXPECT_FALSE(stored[0].Headers.contains("REMOTE_ADDR"));
    EXPECT_EQ(stored[0].Json()["platform"], "android");
    EXPECT_GT(stored[0].ReceivedAtMs, 0);

    _server->ClearRequests();
    EXPECT_TRUE(_server->Requests().empty());
}

TEST_F(ServicesServerTest, SecretsAreMaskedInTheLogAndTheStore) {
    // Secrets sit at two depths here, "token" at the top and the purchase fields inside
    // "transaction", so masking has to go down into nested objects.
    const Json purchase = {
        {"token", TOKEN},
        {"idfa", nullptr},
        {"transaction", {{"productId", "gems"}, {"orderId", ORDER_ID}, {"purchaseToken", PURCHASE_TOKEN}}}};
    // The same purchase values under snake_case keys, this time inside an array element, which
    // differs from the camelCase keys above.
    const Json event = {
        {"events",
         {{{"event_name", "in_app_module_deferred_purchase"},
           {"event_params",
            {{"order_id", ORDER_ID}, {"purchase_token", PURCHASE_TOKEN}, {"receipt", RECEIPT}}}}}}};
    ASSERT_EQ(Post("/api/v2/transaction/", purchase.dump())->status, 200);
    ASSERT_EQ(Post("/api/v2/transaction/", purchase.dump(), Auth("another-wrong-token-xyz"))->status, 401);
    ASSERT_EQ(Post("/collector/event", event.dump())->status, 200);

    const auto log = Log();
    // One line per request, including the refused one, whose wrong token must be masked too.
    ASSERT_EQ(log.size(), 3u);
    for (const auto& line : log) {
        EXPECT_EQ(line.find(TOKEN), std::string::npos) << line;
        for (const char* secret : {PURCHASE_TOKEN, ORDER_ID, RECEIPT}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
        EXPECT_EQ(line.find("another-wrong-token-xyz"), std::string::npos) << line;
    }
    EXPECT_NE(log[0].find("/api/v2/transaction/"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("Bearer ***6789"), std::string::npos) << log[0];

    const auto stored = _server->Requests("/api/v2/transaction/");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Headers["Authorization"], "Bearer ***6789");
    EXPECT_EQ(stored[0].Json()["token"], "***6789");
    // Purchase secrets are stored masked as well.
    EXPECT_EQ(stored[0].Json()["transaction"]["purchaseToken"], std::string("***mnop"));
    EXPECT_EQ(stored[0].Json()["transaction"]["orderId"], std::string("***1873"));
    // The product id is no secret and must stay readable, so masking goes by field and does not
    // blank the whole transaction.
    EXPECT_EQ(stored[0].Json()["transaction"]["productId"], std::string("gems"));
}

TEST_F(ServicesServerTest, FailFaultAnswersItsStatusForTheGivenNumberOfRequests) {
    // The values are mode, status, delay in milliseconds, number of times and body. With a count
    // of 2, the first and third posts below use up the fault; the post to the other path does not
    // count, so the fourth post gets 200.
    _server->SetFault("/collector/event", FaultRule{FaultMode::Fail, 503, 0, 2, {}});
    EXPECT_EQ(Post("/collector/event", "{}")->status, 503);
    EXPECT_EQ(Post("/collector/user-property", "{}")->status, 200);  // other paths unaffected
    EXPECT_EQ(Post("/collector/event", "{}")->status, 503);
    EXPECT_EQ(Post("/collector/event", "{}")->status, 200);
    EXPECT_EQ(_server->Requests("/collector/event").size(), 1u);  // failed ones are not accepted
}

TEST_F(ServicesServerTest, GarbageFaultStoresTheRequestButAnswersNonJson) {
    // A count of -1 sets no limit: the fault applies to both rounds and lasts until ClearFaults.
    // Unlike a failed request, a garbled one counts as accepted and is stored.
    _server->SetFault("/api/v1.0/experiment-variant", FaultRule{FaultMode::Garbage, 200, 0, -1, "OK"});
    for (int i = 0; i < 2; ++i) {
        auto res = Post("/api/v1.0/experiment-variant", R"({"variants":[]})");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(res->body, "OK");
    }
    EXPECT_EQ(_server->Requests("/api/v1.0/experiment-variant").size(), 2u);
    // A garbage fault does not hide the checks.
    EXPECT_EQ(Post("/api/v1.0/experiment-variant", "{}", {})->status, 401);
    _server->ClearFaults();
    EXPECT_EQ(Post("/api/v1.0/experiment-variant", "{}")->body, "{}");
}

TEST_F(ServicesServerTest, DelayFaultHoldsTheAnswerThenHandlesTheRequest) {
    _server->SetFault("/status", FaultRule{FaultMode::Delay, 200, 150, 1, {}});
    // The steady clock is not moved by changes to the system time. Only the lower bound is
    // checked, since a busy machine can make the answer later than 150 ms.
    const auto start = std::chrono::steady_clock::now();
    auto res = Get("/status", {});
    const auto elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_GE(elapsed, std::chrono::milliseconds(150));
    EXPECT_EQ(_server->Requests("/status").size(), 1u);
}

TEST_F(ServicesServerTest, StopCutsADelayedAnswerShort) {
    _server->SetFault("/status", FaultRule{FaultMode::Delay, 200, 600000, -1, {}});
    // Starts as a failed Result and is written by the client thread; it may be read only after
    // join().
    httplib::Result result{nullptr, httplib::Error::Unknown};
    std::thread client([&] { result = Get("/status", {}); });
    // Let the request reach its delay; without the cut, join() below would wait for ten minutes.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    _server->Stop();
    client.join();
    // Both outcomes are accepted: a 503 that still reached the client, or a connection closed
    // without an answer. Either way the request must not be stored.
    if (result) {
        EXPECT_EQ(result->status, 503);
    }
    EXPECT_TRUE(_server->Requests().empty());
}

TEST_F(ServicesServerTest, AdminPathsSetFaultsAndListRequests) {
    EXPECT_EQ(Post("/admin/faults", R"({"path":"/status","mode":"fail"})", {})->status, 401);
    ASSERT_EQ(Post("/admin/faults", R"({"path":"/status","mode":"fail","status":502,"times":1})")->status,
              200);
    // With "times" at 1, the first probe uses up the fault and the second is served normally.
    EXPECT_EQ(Get("/status", {})->status, 502);
    EXPECT_EQ(Get("/status", {})->status, 200);

    ASSERT_EQ(Post("/admin/faults", R"({"path":"/geo","mode":"fail"})")->status, 200);
    ASSERT_EQ(Client().Delete("/admin/faults", Auth())->status, 200);
    EXPECT_EQ(Get("/geo", {})->status, 200);

    Post("/collector/event", R"({"events":[{"event_name":"a"}]})");
    // The path filter leaves out the /status and /geo requests accepted earlier in this test, so
    // exactly one entry remains.
    auto listed = Get("/admin/requests?path=/collector/event");
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->status, 200);
    const auto requests = Json::parse(listed->body)["requests"];
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["method"], "POST");
    EXPECT_EQ(requests[0]["body"]["events"][0]["event_name"], "a");
    EXPECT_EQ(requests[0]["headers"]["Authorization"], "Bearer ***6789");

    ASSERT_EQ(Client().Delete("/admin/requests", Auth())->status, 200);
    // The admin path clears the same store that Requests() reads, and the DELETE call itself
    // leaves no entry.
    EXPECT_TRUE(_server->Requests().empty());
}

TEST_F(ServicesServerTest, AdminRefusesBadFaults) {
    // Each body breaks one rule: not an object, no path, no mode, an unknown mode, a status below
    // the valid range, a negative delay, a count of zero, and a body that is not a string.
    for (const char* body :
         {"[]", R"({"mode":"fail"})", R"({"path":"/status"})", R"({"path":"/status","mode":"explode"})",
          R"({"path":"/status","mode":"fail","status":99})",
          R"({"path":"/status","mode":"delay","delay_ms":-5})",
          R"({"path":"/status","mode":"fail","times":0})",
          R"({"path":"/status","mode":"garbage","body":3})"}) {
        SCOPED_TRACE(body);
        auto res = Post("/admin/faults", body);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400);
    }
    // None of the refused bodies may have left a fault behind on /status.
    EXPECT_EQ(Get("/status", {})->status, 200);
}

// Fixture whose server reads its configuration from a file that the test writes. The file does not
// exist yet when the server starts, so starting must not depend on it.
class ConfigDocumentTest : public ServicesServerTest {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes running at the same time from sharing a
        // file.
        _path = std::filesystem::temp_directory_path() /
                ("services-config-" + std::to_string(::getpid()) + ".json");
        ServerSettings settings;
        settings.ConfigDocumentPath = _path.string();
        StartServer(settings);
    }
    // Removing a file that is already gone is no error, so a test may delete it itself.
    void TearDown() override { std::filesystem::remove(_path); }

    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is written out before the next request is sent.
    void Write(const std::string& text) const { std::ofstream(_path, std::ios::binary) << text; }

    std::filesystem::path _path;
};

TEST_F(ConfigDocumentTest, ServesTheFileAsItStandsAtEachRequest) {
    Write(
        R"({"remote_config":{"parameters":[{"id":1,"key":"k","value":3}],"conditions":[]},"experiments":[]})");
    auto first = Get("/api/v1.0/config");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 200);
    EXPECT_EQ(Json::parse(first->body)["remote_config"]["parameters"][0]["key"], "k");

    // The server is not restarted between the two writes, so an answer kept from the first request
    // would fail here.
    Write(R"({"remote_config":{"parameters":[],"conditions":[]},"experiments":[{"id":9}]})");
    EXPECT_EQ(Json::parse(Get("/api/v1.0/config")->body)["experiments"][0]["id"], 9);
}

// An empty file, a document that is not an object, broken JSON and a missing file all give 500,
// not 400, because the client's request was fine.
TEST_F(ConfigDocumentTest, AMissingOrBrokenDocumentIsAServerError) {
    for (const char* text : {"", "[1]", "{broken"}) {
        SCOPED_TRACE(text);
        Write(text);
        EXPECT_EQ(Get("/api/v1.0/config")->status, 500);
    }
    std::filesystem::remove(_path);
    EXPECT_EQ(Get("/api/v1.0/config")->status, 500);
}

TEST_F(ServicesServerTest, WithoutADocumentTheConfigurationIsEmpty) {
    auto res = Get("/api/v1.0/config");
    ASSERT_TRUE(res);
    const auto doc = Json::parse(res->body);
    EXPECT_TRUE(doc["remote_config"]["parameters"].empty());
    EXPECT_TRUE(doc["remote_config"]["conditions"].empty());
    EXPECT_TRUE(doc["experiments"].empty());
}

TEST(ServicesServerStart, RefusesAnEmptyTokenAndATakenPort) {
    ServerSettings noToken;
    noToken.Token = "";
    EXPECT_THROW(ServicesServer(noToken, [](const std::string&) {}).Start(), std::runtime_error);

    // This server stays alive to the end of the test, so its port is still taken when the second
    // one tries to bind it.
    ServicesServer first(ServerSettings{}, [](const std::string&) {});
    const int port = first.Start();
    ServerSettings same;
    same.Port = port;
    EXPECT_THROW(ServicesServer(same, [](const std::string&) {}).Start(), std::runtime_error);
    EXPECT_EQ(first.BaseUrl(), "http://127.0.0.1:" + std::to_string(port));
}

TEST(ServicesServerStart, ADatabaseFileKeepsRequestsAcrossRuns) {
    const auto db = std::filesystem::temp_directory_path() /
                    ("services-requests-" + std::to_string(::getpid()) + ".sqlite");
    // Clears a leftover from an earlier run that had the same process id, which would add to the
    // count below.
    std::filesystem::remove(db);
    ServerSettings settings;
    settings.DatabasePath = db.string();
    {
        // The inner scope destroys the first server before the second one is created on the same
        // file.
        ServicesServer server(settings, [](const std::string&) {});
        server.Start();
        httplib::Client c("127.0.0.1", server.Port());
        ASSERT_EQ(c.Get("/status")->status, 200);
    }
    // Start() is not called: stored requests can be read from a server that is not serving.
    ServicesServer again(settings, [](const std::string&) {});
    ASSERT_EQ(again.Requests("/status").size(), 1u);
    std::filesystem::remove(db);
}

}  // namespace
}  // namespace tools
