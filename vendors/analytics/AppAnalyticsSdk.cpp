/*
 * Keeps an instance id in a state file and appends analytics calls to an events file, standing in
 * for a remote service. Construction loads or makes the id; CreateDefaultApp then opens the gate
 * for user data and events and starts the clock of the id fetch. The asynchronous methods wait in
 * unscaled time and share ownership of Impl, so they can outlast the SDK object. Instances form a
 * chain through g_current and _previous, and destruction steps back along it.
 */
#include "vendors/analytics/AppAnalyticsSdk.h"

#include <random>

#include "engine/async/TaskScheduler.h"
#include "engine/async/Wait.h"
#include "engine/core/Application.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Log.h"
#include "engine/json/JsonValue.h"
#include "vendors/analytics/AnalyticsError.h"
#include "vendors/simulation/SimulationFiles.h"

namespace vendors::analytics {

namespace {

AppAnalyticsSdk* g_current = nullptr;

}  // namespace

class AppAnalyticsSdk::Impl {
public:
    AnalyticsSimulationSettings Settings;
    simulation::SimulationFiles Files;
    engine::CancellationTokenSource Cancel;
    bool DefaultApp = false;
    std::string InstanceId;
    // The unscaled time at which the default app has fetched its instance id (it starts when it is made).
    double InstanceIdReadyAt = 0;

    Impl(AnalyticsSimulationSettings settings, std::string folder)
        : Settings(std::move(settings)),
          Files(std::move(folder), "Analytics simulation", "analytics-simulation.json",
                "analytics-events.jsonl") {
        // Runs in the body because it needs Files, which the initialiser list has built by then.
        LoadState();
    }

    void LoadState() {
        if (const auto state = Files.ReadState("making a new instance id")) {
            if (const auto* id = state->Find("app_instance_id"); id && id->IsString()) {
                InstanceId = id->AsString();
            }
        }
        // Covers a missing state, a missing or non-string field and an empty id alike. The new id
        // is written at once so that the next run on the same folder reads it back.
        if (InstanceId.empty()) {
            static constexpr const char* HEX = "0123456789abcdef";
            std::random_device device;
            std::uniform_int_distribution<int> nibble(0, 15);
            // 32 hex digits of 4 bits each make a 128-bit id.
            for (int i = 0; i < 32; ++i) {
                InstanceId += HEX[nibble(device)];
            }
            engine::JsonValue state = engine::JsonValue::MakeObject();
            state["app_instance_id"] = InstanceId;
            Files.WriteState(state);
        }
    }

    void Append(const std::string& call, engine::JsonValue fields) {
        Files.AppendCall(call, std::move(fields));
    }

    // Returns whether the call may go on and logs the warning itself, so callers only have to
    // return on false.
    bool Ready(const char* what) const {
        if (!DefaultApp) {
            engine::Log::Warning("Analytics simulation: {0} before the default app was created; dropped",
                                 what);
        }
        return DefaultApp;
    }
};

AppAnalyticsSdk::AppAnalyticsSdk(AnalyticsSimulationSettings settings, std::string dataFolder)
    : _impl(std::make_shared<Impl>(
          std::move(settings), dataFolder.empty() ? engine::Application::PersistentDataPath() : dataFolder)),
      _previous(g_current) {
    g_current = this;
}

AppAnalyticsSdk::~AppAnalyticsSdk() {
    // Cancelling is needed because a waiting coroutine holds its own reference to Impl, so
    // dropping _impl alone would not end it.
    _impl->Cancel.Cancel();
    if (g_current == this) {
        g_current = _previous;
    }
}

AppAnalyticsSdk* AppAnalyticsSdk::Current() {
    return g_current;
}

AnalyticsSimulationSettings& AppAnalyticsSdk::Settings() {
    return _impl->Settings;
}

engine::Task<DependencyStatus> AppAnalyticsSdk::CheckAndFixDependenciesAsync() {
    // The local reference keeps Impl alive across the wait; going through this afterwards would
    // fail if the SDK were destroyed meanwhile.
    const std::shared_ptr<Impl> impl = _impl;
    if (impl->Settings.AnswerDelaySeconds > 0) {
        co_await engine::DelayUnscaled(impl->Settings.AnswerDelaySeconds, impl->Cancel.Token());
    }
    // Read after the wait, so a status changed in the meantime is the one answered.
    co_return impl->Settings.Dependencies;
}

void AppAnalyticsSdk::CreateDefaultApp() {
    // Only the first call sets the ready time; a repeated call leaves the fetch as it is but still
    // appends a line.
    if (!_impl->DefaultApp) {
        _impl->InstanceIdReadyAt =
            engine::TaskScheduler::Current().UnscaledTime() + _impl->Settings.AnswerDelaySeconds;
    }
    _impl->DefaultApp = true;
    _impl->Append("create_default_app", engine::JsonValue::MakeObject());
}

bool AppAnalyticsSdk::HasDefaultApp() const {
    return _impl->DefaultApp;
}

engine::Task<std::string> AppAnalyticsSdk::GetAppInstanceIdAsync() {
    const std::shared_ptr<Impl> impl = _impl;
    // Without a default app the answer (a failure) takes the whole delay; with one, what is left of its
    // own fetch.
    const double now = engine::TaskScheduler::Current().UnscaledTime();
    // With a delay of 0.1 and the app made at time 10.0, the id is ready at 10.1: a call at 10.04
    // waits 0.06, and one at 10.5 gets a negative wait and answers at once.
    const double wait = impl->DefaultApp ? impl->InstanceIdReadyAt - now : impl->Settings.AnswerDelaySeconds;
    if (wait > 0) {
        co_await engine::DelayUnscaled(static_cast<float>(wait), impl->Cancel.Token());
    }
    if (!impl->DefaultApp) {
        throw AnalyticsError("the default app was not created");
    }
    // Failures are thrown after the wait, so they take as long as a success and reach the caller
    // through the task.
    if (impl->Settings.AppInstanceIdFails) {
        throw AnalyticsError(impl->Settings.AppInstanceIdError);
    }
    co_return impl->InstanceId;
}

void AppAnalyticsSdk::SetUserId(const std::string& userId) {
    if (!_impl->Ready("SetUserId")) {
        return;
    }
    engine::JsonValue fields = engine::JsonValue::MakeObject();
    fields["value"] = userId;
    _impl->Append("set_user_id", std::move(fields));
}

void AppAnalyticsSdk::SetUserProperty(const std::string& name, const std::string& value) {
    if (!_impl->Ready("SetUserProperty")) {
        return;
    }
    engine::JsonValue fields = engine::JsonValue::MakeObject();
    fields["name"] = name;
    fields["value"] = value;
    _impl->Append("set_user_property", std::move(fields));
}

void AppAnalyticsSdk::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    if (!_impl->Ready("LogEvent")) {
        return;
    }
    engine::JsonValue fields = engine::JsonValue::MakeObject();
    fields["name"] = name;
    engine::JsonValue params = engine::JsonValue::MakeObject();
    for (const auto& p : parameters) {
        // The visit passes on the held type, so an integer, a double and a string stay distinct in
        // the JSON instead of all becoming text.
        std::visit([&](const auto& v) { params[p.Name] = engine::JsonValue(v); }, p.Value);
    }
    fields["parameters"] = std::move(params);
    _impl->Append("log_event", std::move(fields));
}

std::string AppAnalyticsSdk::EventsFilePath() const {
    return _impl->Files.EventsPath().string();
}

}  // namespace vendors::analytics
