#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/RuntimeShutdown.h"
#include "engine/core/Time.h"
#include "engine/http/HttpClient.h"
#include "engine/http/IHttpClient.h"
#include "engine/prefs/Preferences.h"
#include "engine/testing/TempDir.h"
#include "packages/services-sdk/Core/Orbex.h"
#include "packages/services-sdk/Core/OrbexRuntime.h"
#include "tools/services-server/ServicesServer.h"
#include "vendors/device/DeviceFacts.h"

namespace game::OrbexSdk::testing {

inline constexpr const char* TOKEN = "orbex-test-token-7f3a9c21";

// A folder of its own under the system's temporary folder, removed with the object.
class TempFolder : public engine::testing::TempDir {
public:
    TempFolder() : TempDir("orbex-test") {}
};

// Records the requests and answers them only when told to. What is still unanswered when the engine
// Runtime shuts down is answered as aborted, as the real client does, so that no awaiting routine is left.
class FakeHttpClient : public engine::IHttpClient {
public:
    FakeHttpClient() {
        if (engine::Runtime* runtime = engine::Runtime::TryCurrent()) {
            engine::AddShutdownHook(*runtime, [pending = _pending] {
                while (!pending->empty()) {
                    Completion completion = std::move(pending->front());
                    pending->pop_front();
                    completion(Failure(engine::HttpResult::Aborted, "Request aborted"));
                }
            });
        }
    }
    void Send(engine::HttpRequest request, Completion onComplete) override {
        Requests.push_back(std::move(request));
        _pending->push_back(std::move(onComplete));
    }
    bool HasPending() const { return !_pending->empty(); }
    void CompleteNext(engine::HttpResponse response) {
        Completion completion = std::move(_pending->front());
        _pending->pop_front();
        completion(std::move(response));
    }
    static engine::HttpResponse Answer(int status, std::string body) {
        engine::HttpResponse r;
        r.Ok = status >= 200 && status < 300;
        r.Result = r.Ok ? engine::HttpResult::Success : engine::HttpResult::ProtocolError;
        r.Status = status;
        r.Body = std::move(body);
        if (!r.Ok) {
            r.ErrorDescription = "HTTP/1.1 " + std::to_string(status);
        }
        return r;
    }
    static engine::HttpResponse Failure(engine::HttpResult result, std::string description) {
        engine::HttpResponse r;
        r.Result = result;
        r.ErrorDescription = std::move(description);
        return r;
    }

    std::vector<engine::HttpRequest> Requests;

private:
    std::shared_ptr<std::deque<Completion>> _pending = std::make_shared<std::deque<Completion>>();
};

// One simulated process for the SDK: an engine Runtime driven with a fixed frame time, a preferences
// store and device facts in a temporary data folder, the services server on a free loopback port, and
// an OrbexRuntime whose service addresses point at that server.
class SdkTestEnvironment {
public:
    explicit SdkTestEnvironment(vendors::device::DeviceSimulationSettings device = {},
                                bool withDeviceFacts = true, tools::ServerSettings server = ServerSettings())
        : _server(std::move(server), [](const std::string&) {}), _device(std::move(device)) {
        _server.Start();
        _prefs = std::make_unique<engine::Preferences>(_data.Path());
        if (withDeviceFacts) {
            _facts = std::make_unique<vendors::device::DeviceFacts>(_device, _data.Path().string());
        }
    }
    ~SdkTestEnvironment() {
        _orbex.reset();
        _server.Stop();
    }

    tools::ServicesServer& Server() { return _server; }
    engine::Runtime& Runtime() { return _runtime; }
    engine::Preferences& Prefs() { return *_prefs; }
    const std::filesystem::path& DataFolder() const { return _data.Path(); }

    Core::OrbexSettings Settings() const {
        Core::OrbexSettings s;
        s.EventCollectorUrl = _server.BaseUrl();
        s.PurchaseTrackerUrl = _server.BaseUrl();
        s.RemoteConfigUrl = _server.BaseUrl();
        s.GeoLookupUrl = _server.BaseUrl() + "/geo";
        return s;
    }

    Core::OrbexRuntime& StartOrbex(std::shared_ptr<engine::IHttpClient> http = nullptr) {
        return StartOrbex(Settings(), std::move(http));
    }
    Core::OrbexRuntime& StartOrbex(Core::OrbexSettings settings,
                                   std::shared_ptr<engine::IHttpClient> http = nullptr) {
        _orbex.reset();
        _orbex =
            std::make_unique<Core::OrbexRuntime>(*_prefs, std::move(settings), std::move(http), _data.Path());
        return *_orbex;
    }

    // The next run of the app on the same data: the store is saved and read again.
    Core::OrbexRuntime& RestartProcess() {
        _orbex.reset();
        _prefs->Save();
        _prefs = std::make_unique<engine::Preferences>(_data.Path());
        return StartOrbex();
    }

    void RunFrames(int count, float dt = 0.02f) {
        for (int i = 0; i < count; ++i) {
            _runtime.Frame(dt);
        }
    }

    // Runs frames (the HTTP client answers between them) until done() holds; false after 10 s of wall time.
    template <class Done>
    bool RunUntil(Done done, float dt = 0.02f) {
        return RunFramesUntil(done, [dt] { return dt; });
    }

    // Like RunUntil, but no game time passes while a request of the SDK's own HTTP client is under way:
    // answers come in real time, and on a busy machine they would otherwise take whole seconds of game
    // time. Game-time schedules (pauses, back-offs) can then be checked exactly.
    template <class Done>
    bool RunUntilSettled(Done done, float dt) {
        const auto* http = _orbex ? dynamic_cast<const engine::HttpClient*>(_orbex->Http().get()) : nullptr;
        if (!http) {
            ADD_FAILURE() << "RunUntilSettled needs the SDK's own HTTP client";
            return false;
        }
        return RunFramesUntil(done, [&] { return http->PendingCount() > 0 ? 0.0f : dt; });
    }

    // Starts the SDK facade with TOKEN. With a fake client, answers its geo lookup first.
    bool InitializeOrbex(FakeHttpClient* fake = nullptr) {
        engine::Task<> task = Core::Orbex::Initialize(TOKEN, false);
        if (fake) {
            if (!fake->HasPending()) {
                return false;
            }
            fake->CompleteNext(FakeHttpClient::Answer(200, R"({"countryCode":"DE","city":"Berlin"})"));
        }
        return RunUntil([&] { return task.IsCompleted(); }) && task.IsCompletedSuccessfully();
    }

    // Scaled game time since the runtime started.
    static double Now() { return engine::Time::TimeSinceStart(); }

    // The stored text of an SDK key ("@ORBEX_SDK/" + key).
    std::string Stored(const std::string& key) { return _prefs->GetString("@ORBEX_SDK/" + key); }

    static tools::ServerSettings ServerSettings() {
        tools::ServerSettings s;
        s.Token = TOKEN;
        return s;
    }

private:
    // Frames of nextDt() each until done() holds; false after 30 s of wall time.
    template <class Done, class NextDt>
    bool RunFramesUntil(Done done, NextDt nextDt) {
        // Generous: only a hang guard, and sanitizer builds run several times slower.
        const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > guard) {
                return false;
            }
            _runtime.Frame(nextDt());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    engine::Runtime _runtime;
    TempFolder _data;
    tools::ServicesServer _server;
    vendors::device::DeviceSimulationSettings _device;
    std::unique_ptr<engine::Preferences> _prefs;
    std::unique_ptr<vendors::device::DeviceFacts> _facts;
    std::unique_ptr<Core::OrbexRuntime> _orbex;
};

}  // namespace game::OrbexSdk::testing
