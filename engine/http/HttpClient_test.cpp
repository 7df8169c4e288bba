/*
 * Drives HttpClient over real loopback connections and checks the response each completion
 * receives. The fixture pairs a scriptable services server with a client, and Run() sends one
 * request, then polls until the completion has filled an optional. Tests that need other answers
 * start a LocalServer with their own routes and go through RunOn() or poll by hand. Completions
 * run on the test's own thread, inside Poll(), Runtime::Frame() or Runtime::Shutdown(), so the
 * locals they capture need no locking; the byte and answer counters raised by server threads are
 * atomic.
 */
#include "engine/http/HttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "tools/services-server/ServicesServer.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// The server is configured with this token and Authorized() sends it, so both sides agree; the
// wrong-token case deliberately sends another.
constexpr const char* TOKEN = "http-test-token-abcdef";

// Drives Poll() as the frame loop would until the condition holds (a guard ends a hung test).
template <class Done>
bool PollUntil(HttpClient& client, Done done) {
    // A steady clock keeps the ten-second guard right even if the system time is changed during a
    // run.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested before the first poll, so one that already holds returns true
    // without running any completion.
    while (!done()) {
        if (std::chrono::steady_clock::now() > guard) {
            return false;
        }
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The test framework builds a new fixture for each test, so faults set and requests recorded by
// one test do not reach the next.
class HttpClientTest : public ::testing::Test {
protected:
    // The server is started before the test body runs, because Url() needs its base address. The
    // callback ignores the text it is given.
    HttpClientTest() : _server(Settings(), [](const std::string&) {}) { _server.Start(); }

    static tools::ServerSettings Settings() {
        tools::ServerSettings s;
        s.Token = TOKEN;
        return s;
    }

    std::string Url(const std::string& path) const { return _server.BaseUrl() + path; }

    // Takes the request by value and returns the changed copy, so a factory call can be wrapped
    // inline.
    static HttpRequest Authorized(HttpRequest r) {
        r.Headers.emplace_back("Authorization", std::string("Bearer ") + TOKEN);
        return r;
    }

    // EXPECT is used rather than ASSERT because a function that returns a value cannot be left by
    // ASSERT. When the guard expires the test is marked as failed and the caller gets a default
    // response.
    HttpResponse Run(HttpRequest request) {
        std::optional<HttpResponse> response;
        _client.Send(std::move(request), [&](HttpResponse r) { response = std::move(r); });
        EXPECT_FALSE(response) << "completions never run inside Send";
        EXPECT_TRUE(PollUntil(_client, [&] { return response.has_value(); }));
        return response.value_or(HttpResponse{});
    }

    // Declared before the client, so it is destroyed after it: the client aborts its open
    // transfers while the server still exists.
    tools::ServicesServer _server;
    HttpClient _client;
};

TEST_F(HttpClientTest, GetAndPostSucceedWithStatusAndBody) {
    const auto probe = Run(HttpRequest::Get(Url("/status"), 5));
    EXPECT_TRUE(probe.Ok);
    EXPECT_EQ(probe.Result, HttpResult::Success);
    EXPECT_EQ(probe.Status, 200);
    EXPECT_EQ(probe.ErrorDescription, "");
    EXPECT_EQ(probe.Body, "{}");

    const auto geo = Run(HttpRequest::Get(Url("/geo")));
    ASSERT_TRUE(geo.Ok);
    EXPECT_EQ(Json::parse(geo.Body)["countryCode"], "DE");

    const auto post = Run(Authorized(HttpRequest::Post(Url("/collector/event"), R"({"events":[]})", 10)));
    EXPECT_TRUE(post.Ok);
    EXPECT_EQ(post.Status, 200);
    // The recorded count shows that the POST reached the server exactly once, which the response
    // alone would not reveal.
    EXPECT_EQ(_server.Requests("/collector/event").size(), 1u);
}

TEST_F(HttpClientTest, SendsTheGivenHeadersAndAJsonContentTypeByDefault) {
    // No Content-Type is added here, so the application/json found below is the default given to a
    // POST.
    auto request =
        Authorized(HttpRequest::Post(Url("/collector/user-property"), R"({"user_properties":{}})", 10));
    request.Headers.emplace_back("Accept", "application/json");
    request.Headers.emplace_back("X-Trace", "abc");
    ASSERT_TRUE(Run(request).Ok);

    // A GET has no body, yet a Content-Type set by the caller must still go out.
    auto get = Authorized(HttpRequest::Get(Url("/api/v1.0/config")));
    get.Headers.emplace_back("Content-Type", "application/json");
    ASSERT_TRUE(Run(get).Ok);

    const auto posted = _server.Requests("/collector/user-property");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].Headers["Content-Type"], "application/json");
    EXPECT_EQ(posted[0].Headers["Accept"], "application/json");
    EXPECT_EQ(posted[0].Headers["X-Trace"], "abc");
    EXPECT_EQ(posted[0].Json()["user_properties"], Json::object());

    const auto got = _server.Requests("/api/v1.0/config");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Method, "GET");
    EXPECT_EQ(got[0].Headers["Content-Type"], "application/json");
}

TEST_F(HttpClientTest, ErrorStatusesAreFailedResultsThatKeepTheBody) {
    struct Case {
        const char* Name;
        HttpRequest Request;
        int Status;
        const char* Description;
    };
    const Case cases[] = {
        {"no token", HttpRequest::Post(Url("/collector/event"), "{}", 10), 401, "HTTP/1.1 401 Unauthorized"},
        {"wrong token",
         [&] {
             // Built in a lambda that is called at once, because the header has to be added after
             // the factory has made the request.
             auto r = HttpRequest::Post(Url("/collector/event"), "{}", 10);
             r.Headers.emplace_back("Authorization", "Bearer nope");
             return r;
         }(),
         401, "HTTP/1.1 401 Unauthorized"},
        {"not an object", Authorized(HttpRequest::Post(Url("/api/v2/transaction/"), "OK", 10)), 400,
         "HTTP/1.1 400 Bad Request"},
        {"unknown path", HttpRequest::Get(Url("/nowhere")), 404, "HTTP/1.1 404 Not Found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Run() takes its request by value, so the constant table entry is copied and stays
        // intact.
        const auto r = Run(c.Request);
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.Result, HttpResult::ProtocolError);
        EXPECT_EQ(r.Status, c.Status);
        EXPECT_EQ(r.ErrorDescription, c.Description);
        EXPECT_TRUE(Json::parse(r.Body).contains("error"));
    }
}

TEST_F(HttpClientTest, AServerErrorFailsEvenWithAJsonBody) {
    _server.SetFault("/api/v2/transaction/", tools::FaultRule{tools::FaultMode::Fail, 500, 0, 1, {}});
    const auto r = Run(Authorized(HttpRequest::Post(Url("/api/v2/transaction/"), "{}", 10)));
    EXPECT_FALSE(r.Ok);
    // The status decides the outcome: a well-formed JSON body does not turn a 500 into a success,
    // but it is still handed over.
    EXPECT_EQ(r.Status, 500);
    EXPECT_TRUE(Json::parse(r.Body).is_object());
}

TEST_F(HttpClientTest, AGarbageBodyIsDeliveredAsItCame) {
    _server.SetFault("/collector/event", tools::FaultRule{tools::FaultMode::Garbage, 200, 0, -1, "OK"});
    const auto r = Run(Authorized(HttpRequest::Post(Url("/collector/event"), "{}", 10)));
    EXPECT_TRUE(r.Ok);  // judging the body is the caller's business
    EXPECT_EQ(r.Status, 200);
    EXPECT_EQ(r.Body, "OK");
}

TEST_F(HttpClientTest, ARequestThatOutlivesItsLimitTimesOut) {
    _server.SetFault("/status", tools::FaultRule{tools::FaultMode::Delay, 200, 600000, -1, {}});
    const auto r = Run(HttpRequest::Get(Url("/status"), 0.2));
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Result, HttpResult::Timeout);
    // No status line had arrived when the limit of 0.2 s passed, so the status stays 0.
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.ErrorDescription, "Request timeout");
    // A timed-out request stops counting once its completion has run, without waiting for the
    // server's late answer.
    EXPECT_EQ(_client.PendingCount(), 0u);
}

TEST_F(HttpClientTest, ASlowAnswerDoesNotHoldUpOthers) {
    _server.SetFault("/geo", tools::FaultRule{tools::FaultMode::Delay, 200, 600000, -1, {}});
    std::optional<HttpResponse> slow;
    std::optional<HttpResponse> fast;
    // The slow request goes first, so a client that handled requests one after another would never
    // reach the fast one within the guard.
    _client.Send(HttpRequest::Get(Url("/geo")), [&](HttpResponse r) { slow = r; });
    _client.Send(HttpRequest::Get(Url("/status")), [&](HttpResponse r) { fast = r; });
    ASSERT_TRUE(PollUntil(_client, [&] { return fast.has_value(); }));
    EXPECT_TRUE(fast->Ok);
    EXPECT_FALSE(slow);
    // The slow request is still open when the test returns. The fixture's client then aborts it
    // without running the completion, which refers to locals that are gone by then.
    EXPECT_EQ(_client.PendingCount(), 1u);
}

TEST(HttpClientConnection, ARefusedConnectionIsAFailedResult) {
    // A port that was free a moment ago and has no listener now.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // Zero-initialised, so the port is 0 and bind() lets the system pick a free one.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    socklen_t length = sizeof(addr);
    // bind() does not write the chosen port back, so it is read from the socket before the socket
    // is closed.
    ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length), 0);
    // The port is stored in network byte order and must be converted before it is printed into the
    // address.
    const int port = ntohs(addr.sin_port);
    close(fd);
    HttpClient client;
    std::optional<HttpResponse> response;
    client.Send(HttpRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/status", 3),
                [&](HttpResponse r) { response = r; });
    ASSERT_TRUE(PollUntil(client, [&] { return response.has_value(); }));
    EXPECT_FALSE(response->Ok);
    EXPECT_EQ(response->Result, HttpResult::ConnectionError);
    EXPECT_EQ(response->ErrorDescription, "Cannot connect to destination host");
}

TEST_F(HttpClientTest, HttpsIsNeverDowngradedToPlainText) {
    // The local server speaks plain HTTP, so a TLS handshake with it must fail.
    const auto r =
        Run(HttpRequest::Get("https://127.0.0.1:" + std::to_string(_server.Port()) + "/status", 3));
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Result, HttpResult::ConnectionError);
    // An empty record shows that the client did not retry the request over plain HTTP after the
    // handshake failed.
    EXPECT_TRUE(_server.Requests().empty());
}

// A plain server on a free loopback port, for answers the services server does not give.
class LocalServer {
public:
    // Routes are registered before listening starts. listen_after_bind() blocks until the server
    // stops, so it gets its own thread, and the constructor waits until the loop runs so that
    // requests and stop() find a live server.
    explicit LocalServer(const std::function<void(httplib::Server&)>& routes) {
        routes(_server);
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) {
            std::this_thread::yield();
        }
    }
    ~LocalServer() {
        // stop() makes the listening call return, which lets join() finish; destroying a thread
        // that is still joinable would terminate the process.
        _server.stop();
        _thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
};

// Does for a client owned by the test what Run() does for the fixture's client.
HttpResponse RunOn(HttpClient& client, HttpRequest request) {
    std::optional<HttpResponse> response;
    client.Send(std::move(request), [&response](HttpResponse r) { response = std::move(r); });
    EXPECT_TRUE(PollUntil(client, [&response] { return response.has_value(); }));
    return response.value_or(HttpResponse{});
}

TEST(HttpClientConnection, RedirectsAreNotFollowedAndAreFailures) {
    int followed = 0;
    LocalServer redirecting([&followed](httplib::Server& server) {
        // Without an explicit status, set_redirect() answers 302, which is what the table below
        // expects for this path.
        server.Get("/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/new"); });
        server.Get("/moved",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/new", 301); });
        server.Get("/new", [&followed](const httplib::Request&, httplib::Response& res) {
            ++followed;
            res.set_content("{}", "application/json");
        });
    });
    HttpClient client;
    for (const auto& [path, status] : {std::pair{"/old", 302}, std::pair{"/moved", 301}}) {
        SCOPED_TRACE(path);
        const HttpResponse response = RunOn(client, HttpRequest::Get(redirecting.Url(path), 3));
        EXPECT_FALSE(response.Ok);
        EXPECT_EQ(response.Result, HttpResult::ProtocolError);
        EXPECT_EQ(response.Status, status);
        EXPECT_NE(response.ErrorDescription.find(std::to_string(status)), std::string::npos);
    }
    // The target counts its visits, so a client that followed either redirect would leave a count
    // above zero.
    EXPECT_EQ(followed, 0);
}

TEST(HttpClientConnection, AnAnswerBodyBeyondTheLimitFailsWithoutBeingKept) {
    // The limit is 65536 bytes, while the streamed answer would be 104857600 bytes, sent as 100
    // chunks of 1 MiB.
    constexpr std::size_t LIMIT = 64 * 1024;
    constexpr std::size_t CHUNK = 1024 * 1024;
    constexpr std::size_t STREAMED = 100 * CHUNK;
    std::atomic<std::size_t> streamed{0};
    LocalServer server([&streamed](httplib::Server& s) {
        // Exactly the limit, 65536 bytes, must still succeed; the next route answers with one byte
        // more, 65537, and must fail.
        s.Get("/exact", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(LIMIT, 'x'), "text/plain");
        });
        s.Get("/announced", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(LIMIT + 1, 'x'), "text/plain");
        });
        // No length announced: 100 MB in chunks, counted as they are handed to the socket.
        s.Get("/streamed", [&streamed](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [&streamed](std::size_t, httplib::DataSink& sink) {
                // The library calls this provider again and again until it calls done() or returns
                // false.
                if (streamed >= STREAMED) {
                    sink.done();
                    return true;
                }
                const std::string chunk(CHUNK, 'y');
                // A write fails once the client has closed the connection. Returning false ends
                // the transfer, so the counter holds only chunks that were accepted.
                if (!sink.write(chunk.data(), chunk.size())) {
                    return false;
                }
                streamed += chunk.size();
                return true;
            });
        });
    });

    HttpClient client(LIMIT);
    EXPECT_EQ(client.MaxBodyBytes(), LIMIT);
    EXPECT_EQ(HttpClient().MaxBodyBytes(), HttpClient::DEFAULT_MAX_BODY_BYTES);

    const HttpResponse exact = RunOn(client, HttpRequest::Get(server.Url("/exact"), 10));
    EXPECT_TRUE(exact.Ok);
    EXPECT_EQ(exact.Body.size(), LIMIT);

    for (const char* path : {"/announced", "/streamed"}) {
        SCOPED_TRACE(path);
        const HttpResponse r = RunOn(client, HttpRequest::Get(server.Url(path), 10));
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.Result, HttpResult::BodyTooLarge);
        // The headers had arrived before the body was found too long, so the status of the answer
        // is kept although the result is a failure.
        EXPECT_EQ(r.Status, 200);
        EXPECT_TRUE(r.Body.empty());
        EXPECT_NE(r.ErrorDescription.find(std::to_string(LIMIT)), std::string::npos) << r.ErrorDescription;
    }
    // The client stopped reading: the server could hand over only what the socket buffers hold.
    EXPECT_LT(streamed.load(), STREAMED / 4);
}

// An answer that came whole after the time limit (a slow frame polled late) is delivered as it came: a
// 2xx reported as a timeout would make the caller send its batch again.
TEST(HttpClientConnection, AnAnswerThatCameWholeAfterTheLimitIsDelivered) {
    struct Case {
        const char* path;
        bool ok;
        HttpResult result;
        int status;
    };
    const Case cases[] = {
        {"/200", true, HttpResult::Success, 200},
        {"/201", true, HttpResult::Success, 201},
        {"/503", false, HttpResult::ProtocolError, 503},
    };
    std::atomic<int> answered{0};
    // Three parts 120 ms apart: each step is within the 0.2 s limit, the whole answer is not.
    LocalServer server([&answered](httplib::Server& s) {
        // The digits in the path become the status, so a POST to /503 is answered with 503.
        s.Post(R"(/(\d+))", [&answered](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            // The provider runs after this handler has returned, so the part counter lives on the
            // heap and is shared with it.
            auto parts = std::make_shared<int>(0);
            res.set_chunked_content_provider("text/plain",
                                             [parts, &answered](std::size_t, httplib::DataSink& sink) {
                                                 // Calls one to three write "ok" at about 120, 240
                                                 // and 360 ms; the fourth, at about 480 ms, raises
                                                 // the counter to 4 and ends the answer. The body is
                                                 // therefore "okokok".
                                                 std::this_thread::sleep_for(std::chrono::milliseconds(120));
                                                 if (++*parts > 3) {
                                                     sink.done();
                                                     ++answered;
                                                     return true;
                                                 }
                                                 return sink.write("ok", 2);
                                             });
        });
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HttpClient client;
        std::optional<HttpResponse> response;
        // The counter is shared by all cases and keeps growing (0, 1, 2 before each send), so the
        // loop below waits for a change instead of a fixed value. It is read before Send() so that
        // no answer can be missed.
        const int before = answered.load();
        client.Send(HttpRequest::Post(server.Url(c.path), "[]", 0.2),
                    [&response](HttpResponse r) { response = std::move(r); });
        // Not polled until the transfer has ended, well past the limit.
        const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (answered.load() == before && std::chrono::steady_clock::now() < guard) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The counter rises on the server's side, so the client's worker gets a little time to
        // receive the end of the answer and queue the outcome before the first poll.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_TRUE(PollUntil(client, [&response] { return response.has_value(); }));
        EXPECT_EQ(response->Ok, c.ok);
        EXPECT_EQ(response->Result, c.result);
        EXPECT_EQ(response->Status, c.status);
        EXPECT_EQ(response->Body, "okokok");
    }
}

TEST(HttpClientInvalid, BadRequestsFailOnTheNextPollWithoutSending) {
    struct Case {
        const char* Name;
        HttpRequest Request;
        const char* Reason;
    };
    // The address itself is well formed, so only the header can make the request invalid.
    auto withHeader = [](std::string name, std::string value) {
        auto r = HttpRequest::Get("http://127.0.0.1:1/status");
        r.Headers.emplace_back(std::move(name), std::move(value));
        return r;
    };
    const Case cases[] = {
        {"empty address", HttpRequest::Get(""), "no address"},
        {"other scheme", HttpRequest::Get("file:///etc/passwd"), "unsupported scheme"},
        {"malformed", HttpRequest::Post("http://:1/x", "{}"), "no host"},
        {"header injection", withHeader("X-A", "1\r\nX-Injected: 2"), "malformed value of header 'X-A'"},
        {"bad header name", withHeader("Bad Name", "1"), "malformed header name"},
        {"empty header name", withHeader("", "1"), "malformed header name"},
    };
    HttpClient client;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::optional<HttpResponse> response;
        client.Send(c.Request, [&](HttpResponse r) { response = r; });
        EXPECT_FALSE(response);
        // One poll must be enough: the failure is found without any network traffic and is already
        // waiting, though Send() itself must not deliver it.
        client.Poll();
        ASSERT_TRUE(response);
        EXPECT_FALSE(response->Ok);
        EXPECT_EQ(response->Result, HttpResult::InvalidRequest);
        EXPECT_NE(response->ErrorDescription.find(c.Reason), std::string::npos) << response->ErrorDescription;
    }
}

TEST_F(HttpClientTest, AThrowingCompletionDoesNotStopTheOthers) {
    // Created before the poll so that it captures what is logged when the completion throws.
    LogCapture log;
    int ran = 0;
    // An empty address fails without a transfer, so both outcomes are ready for the same Poll()
    // call.
    _client.Send(HttpRequest::Get(""), [&](HttpResponse) {
        // Counted before the throw, so a total of 2 means that both completions were entered.
        ++ran;
        throw std::runtime_error("listener fault");
    });
    _client.Send(HttpRequest::Get(""), [&](HttpResponse) { ++ran; });
    EXPECT_NO_THROW(_client.Poll());
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "listener fault"));
}

TEST_F(HttpClientTest, WithARuntimeATaskResumesOnTheMainThreadDuringAFrame) {
    Runtime runtime;
    // Must be created after the runtime: a client joins the frame loop only if a runtime is
    // current at that moment. The reverse order of destruction also removes the client first.
    HttpClient client;  // polls in every frame of this runtime
    std::optional<HttpResponse> response;
    std::thread::id resumedOn;
    bool inFrame = false;
    // The coroutine's lambda is named so that its captures outlive the suspended task.
    auto send = [&]() -> Task<> {
        response =
            co_await client.SendAsync(Authorized(HttpRequest::Post(Url("/collector/event"), "{}", 10)));
        resumedOn = std::this_thread::get_id();
        inFrame = runtime.InFrame();
    };
    Task<> request = send();
    // The call ran the coroutine up to its co_await; the answer can only be delivered by a frame,
    // so the task is still suspended here.
    EXPECT_FALSE(request.IsCompleted());
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Poll() is never called here, so an answer can arrive only through the runtime's frames.
    while (!response && std::chrono::steady_clock::now() < guard) {
        runtime.Frame(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->Ok);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
    EXPECT_TRUE(inFrame);
    EXPECT_TRUE(request.IsCompleted());
}

TEST_F(HttpClientTest, DestroyingTheClientAbortsWhatIsUnderWay) {
    _server.SetFault("/status", tools::FaultRule{tools::FaultMode::Delay, 200, 600000, -1, {}});
    bool completed = false;
    {
        HttpClient client;
        client.Send(HttpRequest::Get(Url("/status")), [&](HttpResponse) { completed = true; });
        // Gives the worker time to start the transfer, so that the destructor meets a request that
        // is really under way.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        client.Poll();
    }
    EXPECT_FALSE(completed);
}

TEST_F(HttpClientTest, ARuntimeShuttingDownEndsWhatIsUnderWayAsAborted) {
    _server.SetFault("/status", tools::FaultRule{tools::FaultMode::Delay, 200, 600000, -1, {}});
    std::optional<HttpResponse> response;
    {
        Runtime runtime;
        HttpClient client;  // polled by the runtime, which no longer runs frames once it shuts down
        client.Send(HttpRequest::Get(Url("/status")),
                    [&response](HttpResponse r) { response = std::move(r); });
        runtime.Frame(1.0f / 60);
        EXPECT_FALSE(response);
        // Shutdown() runs the completion before it returns, so the response is checked at once,
        // without another poll or frame.
        runtime.Shutdown();
        ASSERT_TRUE(response);
        EXPECT_EQ(response->Result, HttpResult::Aborted);
        EXPECT_EQ(client.PendingCount(), 0u);
    }
}

TEST_F(HttpClientTest, ACompletionMayDestroyTheClient) {
    auto client = std::make_unique<HttpClient>();
    int ran = 0;
    client->Send(HttpRequest::Get(""), [&](HttpResponse) {
        ++ran;
        // Destroys the client from inside its own Poll(), so Poll() must not touch the client's
        // state after a completion returns without knowing that it still exists.
        client.reset();
    });
    client->Send(HttpRequest::Get(""), [&](HttpResponse) { ++ran; });
    client->Poll();
    // The second request had also failed and was waiting, but its completion is dropped with the
    // client, so the count stays at 1.
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(client);
}

}  // namespace
}  // namespace engine
