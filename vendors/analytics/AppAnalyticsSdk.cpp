#include "vendors/analytics/AppAnalyticsSdk.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/async/Wait.h"
#include "engine/core/Application.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonValue.h"
#include "vendors/analytics/AnalyticsError.h"

namespace vendors::analytics {

namespace {

AppAnalyticsSdk* g_current = nullptr;

constexpr const char* STATE_FILE = "analytics-simulation.json";
constexpr const char* EVENTS_FILE = "analytics-events.jsonl";

}  // namespace

class AppAnalyticsSdk::Impl {
public:
    AnalyticsSimulationSettings Settings;
    std::filesystem::path Folder;
    engine::CancellationTokenSource Cancel;
    bool DefaultApp = false;
    std::string InstanceId;

    Impl(AnalyticsSimulationSettings settings, std::string folder)
        : Settings(std::move(settings)), Folder(std::move(folder)) {
        LoadState();
    }

    void LoadState() {
        std::ifstream in(Folder / STATE_FILE, std::ios::binary);
        if (in) {
            std::stringstream text;
            text << in.rdbuf();
            try {
                const auto state = engine::JsonValue::Parse(text.str());
                if (const auto* id = state.Find("app_instance_id"); id && id->IsString()) {
                    InstanceId = id->AsString();
                }
            } catch (const engine::JsonError& e) {
                engine::Log::Error("Analytics simulation: cannot read {0} ({1}); making a new instance id",
                                   (Folder / STATE_FILE).string(), e.what());
            }
        }
        if (InstanceId.empty()) {
            static constexpr const char* HEX = "0123456789abcdef";
            std::random_device device;
            std::uniform_int_distribution<int> nibble(0, 15);
            for (int i = 0; i < 32; ++i) {
                InstanceId += HEX[nibble(device)];
            }
            engine::JsonValue state = engine::JsonValue::MakeObject();
            state["app_instance_id"] = InstanceId;
            std::error_code ec;
            std::filesystem::create_directories(Folder, ec);
            std::ofstream out(Folder / STATE_FILE, std::ios::binary | std::ios::trunc);
            out << state.Dump(2);
        }
    }

    void Append(const std::string& call, engine::JsonValue fields) {
        engine::JsonValue line = engine::JsonValue::MakeObject();
        line["time_ms"] = engine::Clock::UtcNowUnixMilliseconds();
        line["call"] = call;
        for (auto& [key, value] : fields.AsObject()) {
            line[key] = std::move(value);
        }
        std::error_code ec;
        std::filesystem::create_directories(Folder, ec);
        std::ofstream out(Folder / EVENTS_FILE, std::ios::binary | std::ios::app);
        out << line.Dump() << '\n';
        if (!out) {
            engine::Log::Error("Analytics simulation: cannot write {0}", (Folder / EVENTS_FILE).string());
        }
    }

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
    const std::shared_ptr<Impl> impl = _impl;
    co_await engine::DelayUnscaled(impl->Settings.AnswerDelaySeconds, impl->Cancel.Token());
    co_return impl->Settings.Dependencies;
}

void AppAnalyticsSdk::CreateDefaultApp() {
    _impl->DefaultApp = true;
    _impl->Append("create_default_app", engine::JsonValue::MakeObject());
}

bool AppAnalyticsSdk::HasDefaultApp() const {
    return _impl->DefaultApp;
}

engine::Task<std::string> AppAnalyticsSdk::GetAppInstanceIdAsync() {
    const std::shared_ptr<Impl> impl = _impl;
    co_await engine::DelayUnscaled(impl->Settings.AnswerDelaySeconds, impl->Cancel.Token());
    if (!impl->DefaultApp) {
        throw AnalyticsError("the default app was not created");
    }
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
        std::visit([&](const auto& v) { params[p.Name] = engine::JsonValue(v); }, p.Value);
    }
    fields["parameters"] = std::move(params);
    _impl->Append("log_event", std::move(fields));
}

std::string AppAnalyticsSdk::EventsFilePath() const {
    return (_impl->Folder / EVENTS_FILE).string();
}

}  // namespace vendors::analytics
