/*
 * Drives NetworkStatusChecker in two ways. Tests of the running loops probe a local ServicesServer
 * and advance game time frame by frame through _runtime, while tests of single probes mostly hand
 * the checker a FakeHttpClient and answer it by hand. The server's log callback counts answered
 * probes in _probes, which tells a test how far the probe loop has come. Reachability is set
 * through a static call, so the fixture puts it to the local network before the body of each test
 * runs.
 */
#include "packages/network-status/NetworkStatusChecker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/http/HttpClient.h"
#include "tools/services-server/ServicesServer.h"

namespace game::Quillo::NetworkStatus {
namespace {

using engine::InternetReachability;

// Records the probes and answers them when told to.
class FakeHttpClient : public engine::IHttpClient {
public:
    // Nothing completes inside Send, so a probe stays unfinished until CompleteNext. Requests
    // keeps its entries for later checks, while _pending shrinks with each answer.
    void Send(engine::HttpRequest request, Completion onComplete) override {
        Requests.push_back(std::move(request));
        _pending.push_back(std::move(onComplete));
    }
    // Answers the oldest waiting probe. One must be waiting, because front() on an empty deque is
    // undefined.
    void CompleteNext(engine::HttpResult result, int status) {
        engine::HttpResponse r;
        r.Result = result;
        r.Status = status;
        // Ok follows the result alone and the status is only passed along, so a case has to give a
        // matching pair, such as ProtocolError with 404.
        r.Ok = result == engine::HttpResult::Success;
        // Taken out of the queue before it runs, so a completion that sends another request finds
        // the deque in order.
        Completion completion = std::move(_pending.front());
        _pending.pop_front();
        completion(r);
    }
    std::vector<engine::HttpRequest> Requests;

private:
    std::deque<Completion> _pending;
};

// Observers share one vector, so the order of calls across several listeners can be checked.
// OnStatus(true) on "a" appends "a:on".
struct Observer {
    std::vector<std::string>* calls;
    std::string name;
    void OnStatus(bool connected) { calls->push_back(name + (connected ? ":on" : ":off")); }
};

class NetworkStatusCheckerTest : public ::testing::Test {
protected:
    // Every probe the server answered, failed ones included (those are not stored).
    NetworkStatusCheckerTest()
        : _server(tools::ServerSettings{}, [this](const std::string& line) {
              // rfind with position 0 tests for a prefix. The space after the path keeps out
              // longer paths such as "/status2".
              if (line.rfind("GET /status ", 0) == 0) {
                  ++_probes;
              }
          }) {
        _server.Start();
        engine::Application::SetInternetReachability(InternetReachability::ReachableViaLocalAreaNetwork);
    }

    std::string ProbeUrl() const { return _server.BaseUrl() + "/status"; }
    std::size_t Probes() const { return _probes.load(); }

    // A failing probe still gets an answer, a 503, so it is counted in _probes like a good one.
    void SetProbeFailing(bool failing) {
        if (failing) {
            tools::FaultRule fail;
            fail.Status = 503;
            _server.SetFault("/status", fail);
        } else {
            _server.ClearFaults();
        }
    }

    // Frames of dt until done() holds; false after 10 s of wall time.
    template <class Done>
    bool RunUntil(Done done, float dt = 0.1f) {
        // The limit is in wall time because Settle passes a dt of 0, with which game time would
        // never reach a limit. The condition is tested first, so one that already holds runs no
        // frame.
        const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > guard) {
                return false;
            }
            _runtime.Frame(dt);
            // Gives the server real time to answer. At 0.1 s a frame, a pause of 1 s is over after
            // about ten frames, which may take only some 10 ms.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Advances game time without sleeping: Frames(20) is 2 s for the checker and next to nothing
    // on the clock.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _runtime.Frame(0.1f);
        }
    }
    // Waits until the server has answered `probes` probes and the client has run every completion. Game
    // time stands still meanwhile (answers come back in any order and take their time under load): when
    // this returns, the probe loop's pause has only just begun.
    void Settle(const engine::HttpClient& http, std::size_t probes) {
        // Both conditions are needed, as the server can count a probe before the client has run
        // its completion. A failed ASSERT here leaves only Settle, not the test that called it.
        ASSERT_TRUE(RunUntil([&] { return Probes() >= probes && http.PendingCount() == 0; }, 0.0f));
    }

    engine::LogCapture _log;
    engine::Runtime _runtime;
    // Declared before _server, whose callback increments it: it exists before the server does and
    // is destroyed after it.
    std::atomic<std::size_t> _probes{0};
    tools::ServicesServer _server;
    std::vector<std::string> _calls;
    std::vector<bool> _states;
};

TEST_F(NetworkStatusCheckerTest, CreatedOfflineItIsConnectedOnlyAfterASuccessfulProbe) {
    engine::Application::SetInternetReachability(InternetReachability::NotReachable);
    NetworkStatusChecker checker(5, 1, ProbeUrl());
    EXPECT_FALSE(checker.IsConnected());
    checker.AddStatusChangeListener([&](bool s) { _states.push_back(s); });

    // Reachability alone must not reconnect the checker, so the probes are made to fail while the
    // platform already reports a network.
    engine::Application::SetInternetReachability(InternetReachability::ReachableViaCarrierDataNetwork);
    SetProbeFailing(true);
    checker.Start();
    ASSERT_TRUE(RunUntil([&] { return Probes() >= 2; }));
    EXPECT_TRUE(_states.empty()) << "failed probes of a disconnected checker call nobody";
    EXPECT_FALSE(checker.IsConnected());

    SetProbeFailing(false);
    ASSERT_TRUE(RunUntil([&] { return checker.IsConnected(); }));
    // A single entry: the earlier failures left the state at false and therefore added nothing.
    EXPECT_EQ(_states, (std::vector<bool>{true}));
    checker.Stop();
}

TEST_F(NetworkStatusCheckerTest, ReachableWithoutInternetTurnsDisconnectedAtTheFirstFailedProbe) {
    NetworkStatusChecker checker(5, 1, ProbeUrl());
    EXPECT_TRUE(checker.IsConnected()) << "the platform reports reachability";
    checker.AddStatusChangeListener([&](bool s) { _states.push_back(s); });
    // Set before Start, so that the very first probe meets the 503.
    SetProbeFailing(true);
    checker.Start();
    ASSERT_TRUE(RunUntil([&] { return !checker.IsConnected(); }));
    ASSERT_TRUE(RunUntil([&] { return Probes() >= 3; }));
    EXPECT_EQ(_states, (std::vector<bool>{false})) << "the same result twice calls nobody";
    checker.Stop();
}

TEST_F(NetworkStatusCheckerTest, LosingReachabilityDisconnectsWithinAFrameAndOnlyAProbeReconnects) {
    // The test keeps its own handle on the client because Settle has to read PendingCount.
    auto http = std::make_shared<engine::HttpClient>();
    NetworkStatusChecker checker(5, 5, ProbeUrl(), http);
    checker.AddStatusChangeListener([&](bool s) { _states.push_back(s); });
    checker.Start();
    // Game time stands still in here, so nearly the whole 5 s pause still lies ahead for the steps
    // below.
    Settle(*http, 1);
    const std::size_t probesBefore = Probes();
    EXPECT_TRUE(checker.IsConnected());
    EXPECT_TRUE(_states.empty());

    engine::Application::SetInternetReachability(InternetReachability::NotReachable);
    Frames(1);
    EXPECT_EQ(_states, (std::vector<bool>{false}));

    // The return of the network is not enough to reconnect. With the single frame before, 2.1 s of
    // the 5 s pause have passed, so no probe has been sent and the checker stays disconnected.
    engine::Application::SetInternetReachability(InternetReachability::ReachableViaLocalAreaNetwork);
    Frames(20);  // 2 s: less than the interval since the last probe
    EXPECT_FALSE(checker.IsConnected());
    EXPECT_EQ(Probes(), probesBefore);

    // Runs through the rest of the pause, about 29 frames of 0.1 s, until the next probe succeeds.
    // Exactly one further probe shows that the reconnection came from it.
    ASSERT_TRUE(RunUntil([&] { return checker.IsConnected(); }));
    EXPECT_EQ(_states, (std::vector<bool>{false, true}));
    EXPECT_EQ(Probes(), probesBefore + 1);
    checker.Stop();
}

TEST_F(NetworkStatusCheckerTest, StopEndsBothLoops) {
    NetworkStatusChecker checker(5, 1, ProbeUrl());
    checker.AddStatusChangeListener([&](bool s) { _states.push_back(s); });
    checker.Start();
    ASSERT_TRUE(RunUntil([&] { return Probes() >= 2; }));
    checker.Stop();
    EXPECT_FALSE(checker.IsRunning());
    // 15 frames are 1.5 s, more than the 1 s interval, so a pause begun before Stop runs out
    // before the count is taken.
    Frames(15);  // let the probe loop end after its pause
    const std::size_t probes = Probes();
    // 3 s, in which a loop still running at an interval of 1 s would come round several times.
    Frames(30);
    EXPECT_EQ(Probes(), probes);

    // IsConnected keeps its last value once the loops have ended, so it stays true although the
    // platform now reports no network.
    engine::Application::SetInternetReachability(InternetReachability::NotReachable);
    Frames(2);
    EXPECT_TRUE(checker.IsConnected()) << "the reachability loop has ended";
    EXPECT_TRUE(_states.empty());
}

TEST_F(NetworkStatusCheckerTest, ProbeOutcomes) {
    auto fake = std::make_shared<FakeHttpClient>();
    NetworkStatusChecker checker(5, 5, "https://probe.example/status", fake);
    struct Case {
        const char* name;
        engine::HttpResult result;
        int status;
        bool connected;
    };
    // The cases share one checker, so each starts from the state the last one left. The 204
    // follows the 404, so its true can't be a leftover of the first case.
    for (const Case& c : {Case{"200", engine::HttpResult::Success, 200, true},
                          Case{"404", engine::HttpResult::ProtocolError, 404, false},
                          Case{"204", engine::HttpResult::Success, 204, true},
                          Case{"timeout", engine::HttpResult::Timeout, 0, false},
                          Case{"no connection", engine::HttpResult::ConnectionError, 0, false},
                          Case{"aborted", engine::HttpResult::Aborted, 0, false}}) {
        SCOPED_TRACE(c.name);
        // Start is not called: the probe is run directly and finishes inside CompleteNext, with no
        // frame in between.
        engine::Task<bool> probe = checker.TestActualConnection(-1);
        ASSERT_FALSE(probe.IsCompleted());
        fake->CompleteNext(c.result, c.status);
        ASSERT_TRUE(probe.IsCompleted());
        EXPECT_EQ(probe.Result(), c.connected);
        EXPECT_EQ(checker.IsConnected(), c.connected);
    }
    // One request for each case, so a failed probe is not repeated by itself.
    ASSERT_EQ(fake->Requests.size(), 6u);
    EXPECT_EQ(fake->Requests[0].Url, "https://probe.example/status");
    EXPECT_EQ(fake->Requests[0].Method, engine::HttpMethod::GET);
    EXPECT_EQ(_log.Entries().size(), 0u) << "failures are not logged";
}

TEST_F(NetworkStatusCheckerTest, ANegativeTimeoutMeansTheRequestTimeout) {
    auto fake = std::make_shared<FakeHttpClient>();
    // Timeout and interval differ, 5 and 7, so a 5.0 below can't have come from the interval.
    NetworkStatusChecker checker(5, 7, "https://probe.example/status", fake);
    checker.TestActualConnection(-1).Forget();
    checker.TestActualConnection(2).Forget();
    // Without an argument the probe behaves as with -1 and takes the 5 s of the constructor.
    checker.TestActualConnection().Forget();
    ASSERT_EQ(fake->Requests.size(), 3u);
    EXPECT_EQ(fake->Requests[0].TimeoutSeconds, 5.0);
    EXPECT_EQ(fake->Requests[1].TimeoutSeconds, 2.0);
    EXPECT_EQ(fake->Requests[2].TimeoutSeconds, 5.0);
    for (int i = 0; i < 3; ++i) {
        fake->CompleteNext(engine::HttpResult::ConnectionError, 0);  // no probe is left waiting
    }
}

TEST_F(NetworkStatusCheckerTest, WithoutAProbeAddressEveryProbeFails) {
    auto fake = std::make_shared<FakeHttpClient>();
    NetworkStatusChecker checker(5, 5, "", fake);
    // Without an address the task is already complete on return and the client sees no request.
    // The failure still counts: the checker turns disconnected although the platform reports a
    // network.
    engine::Task<bool> probe = checker.TestActualConnection(-1);
    ASSERT_TRUE(probe.IsCompleted());
    EXPECT_FALSE(probe.Result());
    EXPECT_FALSE(checker.IsConnected());
    EXPECT_TRUE(fake->Requests.empty());

    // Set before byDefault is created, which is given neither an address nor a client and so sends
    // a real request to the server.
    NetworkStatusChecker::SetDefaultProbeUrl(ProbeUrl());
    NetworkStatusChecker byDefault(5, 5);
    engine::Task<bool> real = byDefault.TestActualConnection(-1);
    ASSERT_TRUE(RunUntil([&] { return real.IsCompleted(); }));
    EXPECT_TRUE(real.Result());
    // The default is static and would otherwise carry over into later tests of the same process.
    NetworkStatusChecker::SetDefaultProbeUrl("");
}

TEST_F(NetworkStatusCheckerTest, ListenersRunInOrderAndAreRemovedByAnEqualDelegate) {
    auto fake = std::make_shared<FakeHttpClient>();
    NetworkStatusChecker checker(5, 5, "https://probe.example/status", fake);
    Observer a{&_calls, "a"}, b{&_calls, "b"}, never{&_calls, "never"};
    checker.AddStatusChangeListener(&a, &Observer::OnStatus);
    checker.AddStatusChangeListener(&b, &Observer::OnStatus);
    const engine::EventHandle lambda =
        checker.AddStatusChangeListener([&](bool) { _calls.push_back("lambda"); });
    // The same delegate a second time is kept as an entry of its own, so "a" is called both first
    // and last.
    checker.AddStatusChangeListener(&a, &Observer::OnStatus);

    // Runs one whole probe. Listeners are called only on a change, so the calls below have to
    // alternate, beginning with false because the checker starts out connected.
    auto flip = [&](bool to) {
        checker.TestActualConnection(-1).Forget();
        fake->CompleteNext(to ? engine::HttpResult::Success : engine::HttpResult::ConnectionError,
                           to ? 200 : 0);
    };
    flip(false);
    EXPECT_EQ(_calls, (std::vector<std::string>{"a:off", "b:off", "lambda", "a:off"}));

    _calls.clear();
    EXPECT_TRUE(checker.RemoveStatusChangeListener(&a, &Observer::OnStatus));  // a fresh, equal delegate
    // The method is the same but the object is another one, so nothing matches and nothing is
    // removed.
    EXPECT_FALSE(checker.RemoveStatusChangeListener(&never, &Observer::OnStatus));
    flip(true);
    EXPECT_EQ(_calls, (std::vector<std::string>{"a:on", "b:on", "lambda"})) << "the last equal one went";

    _calls.clear();
    // A lambda has no object and method to compare, so it is removed by the handle it was added
    // with.
    EXPECT_TRUE(checker.RemoveStatusChangeListener(lambda));
    EXPECT_TRUE(checker.RemoveStatusChangeListener(&a, &Observer::OnStatus));
    flip(false);
    EXPECT_EQ(_calls, (std::vector<std::string>{"b:off"}));
}

TEST_F(NetworkStatusCheckerTest, AListenerMayStopTheCheckerAndRemoveItself) {
    NetworkStatusChecker checker(5, 1, ProbeUrl());
    // Declared before the listener, which captures it by reference and reads it only when called,
    // after the assignment.
    engine::EventHandle self;
    int calls = 0;
    self = checker.AddStatusChangeListener([&](bool) {
        ++calls;
        checker.Stop();
        checker.RemoveStatusChangeListener(self);
    });
    SetProbeFailing(true);
    checker.Start();
    ASSERT_TRUE(RunUntil([&] { return calls == 1; }));
    EXPECT_FALSE(checker.IsRunning());
    SetProbeFailing(false);
    // The loops have ended, so the probe is made directly. It turns the state to true, and calls
    // stays at 1 because the listener removed itself during its own call.
    engine::Task<bool> probe = checker.TestActualConnection(-1);
    ASSERT_TRUE(RunUntil([&] { return probe.IsCompleted(); }));
    EXPECT_TRUE(checker.IsConnected());
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace game::Quillo::NetworkStatus
