/*
 * Checks how the JSON client builds requests and turns answers and failures into task results.
 * Some tests talk to the environment's services server, set fault rules for a path and read back
 * the requests it recorded. The others hand the client a FakeHttpClient, which keeps the requests
 * and leaves them unanswered until a test completes them. Tasks served by the server finish only
 * while the environment runs, so those tests wait through Await or Finish, while the fake's tasks
 * are examined directly.
 */
#include "packages/services-sdk/Core/Utils/JsonWebRequestWrapper.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/LogCapture.h"
#include "engine/json/JsonError.h"
#include "packages/services-sdk/Core/Utils/WebRequestError.h"
#include "packages/services-sdk/SdkTestEnvironment_test.h"
#include "tools/services-server/SecretMask.h"

namespace game::OrbexSdk::Core::Utils {
namespace {

using engine::JsonValue;
using testing::FakeHttpClient;
using testing::TOKEN;

// Fixture with a started SDK, a log capture and helpers that run the environment until a task has
// ended. Clients made without an HTTP client of their own depend on the runtime started here.
class JsonWebRequestWrapperTest : public ::testing::Test {
protected:
    // Must come before any default-built client is used, since such a client takes the HTTP client
    // of the current OrbexRuntime.
    JsonWebRequestWrapperTest() { _env.StartOrbex(); }

    // Gives a client for the test server with the bearer token already added. Without a path the
    // base is the bare server address, so a test then passes the whole server path in its request.
    JsonWebRequestWrapper Client(const std::string& path = {}) {
        JsonWebRequestWrapper client;
        client.SetBaseUrl(_env.Server().BaseUrl() + path)
            .AddHeader("Authorization", std::string("Bearer ") + TOKEN);
        return client;
    }

    template <class T>
    T Await(engine::Task<T> task) {
        // The task cannot complete by itself here: the environment has to be run until the answer
        // has been handled.
        EXPECT_TRUE(_env.RunUntil([&] { return task.IsCompleted(); }));
        // Result() rethrows the error of a failed task, so an unexpected failure surfaces in the
        // calling test.
        return task.Result();
    }

    // The error a task ended with, rethrown for EXPECT_THROW.
    template <class T>
    void Finish(engine::Task<T> task) {
        // Waits as Await does but drops the value, leaving only success or the rethrown error to
        // be seen.
        EXPECT_TRUE(_env.RunUntil([&] { return task.IsCompleted(); }));
        if (auto error = task.Exception()) {
            std::rethrow_exception(error);
        }
    }

    // Declared before _env, so it is built first and destroyed last and is already capturing while
    // the environment starts.
    engine::LogCapture _log;
    testing::SdkTestEnvironment _env;
};

TEST_F(JsonWebRequestWrapperTest, PostSendsTheJsonBodyWithTheStandingAndAddedHeaders) {
    // The base carries a path of its own, so the recorded path shows both parts: "/api/v2" and
    // "/transaction/" give "/api/v2/transaction/".
    JsonWebRequestWrapper client = Client("/api/v2");
    JsonValue body = JsonValue::MakeObject();
    body["transactionId"] = "GPA.1";
    body["amount"] = 2.5;
    const JsonValue answer = Await(client.Post("/transaction/", body, 10));
    EXPECT_EQ(answer, JsonValue::MakeObject());

    const auto requests = _env.Server().Requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r.Method, "POST");
    EXPECT_EQ(r.Path, "/api/v2/transaction/");
    EXPECT_EQ(r.Headers["Content-Type"], "application/json");
    EXPECT_EQ(r.Headers["Accept"], "application/json");
    // The server accepted the token (401 otherwise) and stores it masked.
    EXPECT_EQ(r.Headers["Authorization"], tools::MaskAuthorization(std::string("Bearer ") + TOKEN));
    // The members keep the order in which they were set, and no spaces are written between them.
    EXPECT_EQ(r.Body, R"({"transactionId":"GPA.1","amount":2.5})") << "compact JSON";
}

TEST_F(JsonWebRequestWrapperTest, GetParsesTheAnswer) {
    JsonWebRequestWrapper client = Client("/api/v1.0");
    const JsonValue config = Await(client.Get("/config"));
    ASSERT_NE(config.Find("remote_config"), nullptr);
    EXPECT_TRUE(config.Find("experiments")->IsArray());

    const auto requests = _env.Server().Requests("/api/v1.0/config");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Method, "GET");
    // Without query parameters no "?" part is sent.
    EXPECT_EQ(requests[0].Query, "");
    EXPECT_EQ(requests[0].Body, "");
}

TEST_F(JsonWebRequestWrapperTest, FailuresOfTheServerFailTheTask) {
    struct Case {
        const char* name;
        bool post;
        tools::FaultRule fault;
        engine::HttpResult result;
        int status;
    };
    tools::FaultRule fail500;
    // A client that looked only at the body would take this answer for a success, so the case
    // proves that the status decides.
    fail500.Status = 500;  // the body of the answer is a JSON object
    tools::FaultRule fail401;
    fail401.Status = 401;
    const std::vector<Case> cases = {
        {"POST answered 500", true, fail500, engine::HttpResult::ProtocolError, 500},
        {"GET answered 500", false, fail500, engine::HttpResult::ProtocolError, 500},
        {"POST answered 401", true, fail401, engine::HttpResult::ProtocolError, 401},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Client() adds no path of its own, so the fault is set on exactly the path that is
        // requested below.
        _env.Server().SetFault(c.post ? "/collector/event" : "/api/v1.0/config", c.fault);
        JsonWebRequestWrapper client = Client();
        try {
            // Post and Get both give a Task<JsonValue>, which lets one call finish either of them.
            Finish(c.post ? client.Post("/collector/event", JsonValue::MakeObject(), 10)
                          : client.Get("/api/v1.0/config"));
            // Reached only when Finish returned normally. An error of another type passes the
            // catch below and fails the test as an uncaught exception.
            ADD_FAILURE() << "the request did not fail";
        } catch (const WebRequestError& e) {
            EXPECT_EQ(e.Result(), c.result);
            EXPECT_EQ(e.Status(), c.status);
            EXPECT_NE(std::string(e.what()), "");
        }
        // The first and third cases share a path, so each fault is removed before the next case
        // sets its own.
        _env.Server().ClearFaults();
    }
}

TEST_F(JsonWebRequestWrapperTest, AnEmptyAnswerIsAnEmptyObjectForPostOnly) {
    tools::FaultRule empty;
    empty.Mode = tools::FaultMode::Garbage;
    empty.Body = "";
    // Both paths get the same rule, so the different outcomes below come from the client's two
    // methods and not from the server.
    _env.Server().SetFault("/collector/event", empty);
    _env.Server().SetFault("/api/v1.0/config", empty);
    JsonWebRequestWrapper client = Client();
    EXPECT_EQ(Await(client.Post("/collector/event", JsonValue::MakeObject(), 10)), JsonValue::MakeObject());
    EXPECT_THROW(Finish(client.Get("/api/v1.0/config")), engine::JsonError);
}

TEST_F(JsonWebRequestWrapperTest, AnswersThatAreNotJsonObjectsFail) {
    // The first body does not parse at all. The other two are valid JSON, an array and a string,
    // and must be refused because they are not objects.
    for (const char* body : {"not json", "[1,2]", "\"text\""}) {
        SCOPED_TRACE(body);
        tools::FaultRule garbage;
        garbage.Mode = tools::FaultMode::Garbage;
        garbage.Body = body;
        _env.Server().SetFault("/collector/event", garbage);
        _env.Server().SetFault("/api/v1.0/config", garbage);
        JsonWebRequestWrapper client = Client();
        EXPECT_THROW(Finish(client.Post("/collector/event", JsonValue::MakeObject(), 10)), engine::JsonError);
        EXPECT_THROW(Finish(client.Get("/api/v1.0/config")), engine::JsonError);
    }
}

TEST_F(JsonWebRequestWrapperTest, APostWithoutAnAnswerFailsAtItsTimeLimit) {
    tools::FaultRule slow;
    slow.Mode = tools::FaultMode::Delay;
    // Five seconds against the limit of one second given to Post: the limit runs out well before
    // the delayed answer is due.
    slow.DelayMs = 5000;
    _env.Server().SetFault("/collector/event", slow);
    JsonWebRequestWrapper client = Client();
    try {
        Finish(client.Post("/collector/event", JsonValue::MakeObject(), 1));
        ADD_FAILURE() << "the request did not fail";
    } catch (const WebRequestError& e) {
        EXPECT_EQ(e.Result(), engine::HttpResult::Timeout);
    }
}

TEST_F(JsonWebRequestWrapperTest, GetIsLimitedToTenSecondsAndTheLimitIsAFailure) {
    auto fake = std::make_shared<FakeHttpClient>();
    JsonWebRequestWrapper client(fake);
    client.SetBaseUrl("http://geo.invalid/json");
    // An empty path leaves the base address unchanged, which the Url check below relies on.
    engine::Task<JsonValue> task = client.Get("");
    // The request must reach the HTTP client during the call to Get itself, as nothing is run in
    // between.
    ASSERT_EQ(fake->Requests.size(), 1u);
    EXPECT_EQ(fake->Requests[0].TimeoutSeconds, 10.0);
    EXPECT_EQ(fake->Requests[0].Url, "http://geo.invalid/json");

    // Completing the fake's request also completes the task before the call returns, so no waiting
    // is needed before the next check.
    fake->CompleteNext(FakeHttpClient::Failure(engine::HttpResult::Timeout, "Read timed out"));
    ASSERT_TRUE(task.IsCompleted());
    try {
        task.Result();
        ADD_FAILURE() << "the request did not fail";
    } catch (const WebRequestError& e) {
        EXPECT_EQ(e.Result(), engine::HttpResult::Timeout);
        // The HTTP client's description is passed on word for word as the message.
        EXPECT_STREQ(e.what(), "Read timed out");
    }
}

TEST_F(JsonWebRequestWrapperTest, AddressesAreJoinedPlainly) {
    auto fake = std::make_shared<FakeHttpClient>();
    struct Case {
        const char* base;
        const char* path;
        const char* url;
    };
    // The second base ends in a slash and the path starts with one. Both are kept, giving
    // "//transaction/", so whoever configures an address must mind the slashes.
    for (const Case& c :
         {Case{"https://t.example/api/v2", "/transaction/", "https://t.example/api/v2/transaction/"},
          Case{"https://t.example/", "/transaction/", "https://t.example//transaction/"}}) {
        JsonWebRequestWrapper client(fake);
        client.SetBaseUrl(c.base);
        // The fake never answers these requests and only the recorded request matters, so the task
        // is let go.
        client.Post(c.path, JsonValue::MakeObject(), 10).Forget();
        // The fake is shared by all clients of this test, so the newest request is the last one in
        // its list.
        EXPECT_EQ(fake->Requests.back().Url, c.url);
        EXPECT_EQ(fake->Requests.back().TimeoutSeconds, 10.0);
    }

    JsonWebRequestWrapper client(fake);
    client.SetBaseUrl("https://c.example");
    JsonWebRequestWrapper::QueryParams query = {
        {"user", JsonValue("a b")}, {"n", JsonValue(3)}, {"on", JsonValue(true)}};
    client.Get("/config", query).Forget();
    // Entries keep their given order, the space in "a b" stays as it is, and the boolean is
    // written "True" with a capital letter.
    EXPECT_EQ(fake->Requests.back().Url, "https://c.example/config?user=a b&n=3&on=True");
    EXPECT_EQ(fake->Requests.back().Method, engine::HttpMethod::GET);
}

TEST_F(JsonWebRequestWrapperTest, AHeaderIsAddedOnce) {
    JsonWebRequestWrapper client;
    client.AddHeader("Authorization", "Bearer a");
    EXPECT_THROW(client.AddHeader("Authorization", "Bearer b"), std::invalid_argument);
    // Collides with the standing "Content-Type" header, although the letter case differs.
    EXPECT_THROW(client.AddHeader("content-type", "text/plain"), std::invalid_argument);
    // Two standing headers and one added make three. The refused calls left the list untouched, so
    // index 2 still holds the first value.
    ASSERT_EQ(client.Headers().size(), 3u);
    EXPECT_EQ(client.Headers()[2].second, "Bearer a");
}

TEST_F(JsonWebRequestWrapperTest, AServiceWithoutAddressFailsAtOnceWithoutSending) {
    auto fake = std::make_shared<FakeHttpClient>();
    // "/api/v2" is a path without scheme or host, so joining it with a request path still gives no
    // address to send to.
    for (const char* base : {"", "/api/v2"}) {
        SCOPED_TRACE(base);
        JsonWebRequestWrapper client(fake);
        client.SetBaseUrl(base);
        engine::Task<JsonValue> post = client.Post("/transaction/", JsonValue::MakeObject(), 10);
        engine::Task<JsonValue> get = client.Get("/config");
        // The tasks are already faulted when the calls return: the address is tested before
        // anything is sent, and no run of the environment is needed.
        ASSERT_TRUE(post.IsFaulted());
        ASSERT_TRUE(get.IsFaulted());
        EXPECT_THROW(post.Result(), WebRequestError);
        try {
            get.Result();
        } catch (const WebRequestError& e) {
            EXPECT_STREQ(e.what(), "no address");
        }
    }
    // Checked after both bases, so neither Post nor Get handed a request to the HTTP client for
    // either of them.
    EXPECT_TRUE(fake->Requests.empty());
}

TEST_F(JsonWebRequestWrapperTest, NothingIsLoggedAndTheTokenNeverAppearsInAnError) {
    tools::FaultRule fail;
    fail.Status = 503;
    _env.Server().SetFault("/collector/event", fail);
    JsonWebRequestWrapper client = Client();
    JsonValue body = JsonValue::MakeObject();
    // The request now carries one secret in its header and another in its body, and the message is
    // searched for both.
    body["token"] = "purchase-token-abcdef123456";
    try {
        Finish(client.Post("/collector/event", body, 10));
    } catch (const WebRequestError& e) {
        EXPECT_EQ(std::string(e.what()).find(TOKEN), std::string::npos);
        // Only the start of the body's value is searched for, so a shortened quotation would be
        // found too.
        EXPECT_EQ(std::string(e.what()).find("purchase-token"), std::string::npos);
    }
    EXPECT_TRUE(_log.Entries().empty());
}

}  // namespace
}  // namespace game::OrbexSdk::Core::Utils
