/*
 * Simulates install attribution: it keeps a user id and a launch count in a state file, appends
 * calls to an events file and answers a listener with configured results. InitSdk stores the
 * listener, and StartSdk, which requires it to have run, counts the launch and then sends the
 * answers at once or after a delay. Those answers carry a first-launch flag worked out from the
 * saved count. The newest instance is current through g_current, and destroying it restores the
 * one before and cancels an answer still waiting.
 */
#include "vendors/attribution/AttributionSdk.h"

#include <random>

#include "engine/async/Task.h"
#include "engine/async/Wait.h"
#include "engine/core/Application.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/http/SecretMask.h"
#include "engine/json/JsonError.h"
#include "vendors/simulation/SimulationFiles.h"

namespace vendors::attribution {

namespace {

AttributionSdk* g_current = nullptr;

engine::Task<> After(float seconds, engine::CancellationToken token, std::function<void()> action) {
    // The action runs only if the wait finishes; it is held by value so that it lives as long as
    // the coroutine.
    co_await engine::DelayUnscaled(seconds, token);
    action();
}

}  // namespace

class AttributionSdk::Impl {
public:
    AttributionSimulationSettings Settings;
    simulation::SimulationFiles Files;
    engine::CancellationTokenSource Cancel;
    // A weak reference: the caller must keep the listener alive, and once it is gone answers are
    // dropped silently.
    std::weak_ptr<IConversionListener> Listener;
    bool Initialized = false;
    bool Started = false;
    bool Anonymized = false;
    std::string UserId;
    // Counts starts across runs, not only those of this object.
    std::int64_t Launches = 0;

    Impl(AttributionSimulationSettings settings, std::string folder)
        : Settings(std::move(settings)),
          Files(std::move(folder), "Attribution simulation", "attribution-simulation.json",
                "attribution-events.jsonl") {
        LoadState();
    }

    void LoadState() {
        if (const auto state = Files.ReadState("making a new user id")) {
            if (const auto* uid = state->Find("uid"); uid && uid->IsString()) {
                UserId = uid->AsString();
            }
            if (const auto* launches = state->Find("launches"); launches && launches->IsInt()) {
                Launches = launches->AsInt();
            }
        }
        // The id is the current Unix time in milliseconds, a dash and 19 random digits, so it has
        // the shape 1700000000000-0123456789012345678.
        if (UserId.empty()) {
            std::random_device device;
            std::mt19937_64 random(device());
            std::uniform_int_distribution<int> digit(0, 9);
            UserId = std::to_string(engine::Clock::UtcNowUnixMilliseconds()) + "-";
            for (int i = 0; i < 19; ++i) {
                UserId += static_cast<char>('0' + digit(random));
            }
            // A launch count that was readable is kept here even when the id had to be made anew.
            SaveState();
        }
    }

    void SaveState() const {
        engine::JsonValue state = engine::JsonValue::MakeObject();
        state["uid"] = UserId;
        state["launches"] = Launches;
        Files.WriteState(state);
    }

    void Append(const std::string& call, engine::JsonValue fields) {
        Files.AppendCall(call, std::move(fields));
    }

    // Builds the JSON text handed to the listener. Empty campaign fields are left out rather than
    // sent as empty strings, while the status and the first-launch flag are present in every
    // record.
    std::string ConversionText(bool firstLaunch) const {
        engine::JsonValue record = engine::JsonValue::MakeObject();
        const auto& r = Settings.Record;
        record["af_status"] = r.AfStatus;
        if (!r.MediaSource.empty()) {
            record["media_source"] = r.MediaSource;
        }
        if (!r.Campaign.empty()) {
            record["campaign"] = r.Campaign;
        }
        if (!r.CampaignId.empty()) {
            record["campaign_id"] = r.CampaignId;
        }
        record["is_first_launch"] = firstLaunch;
        return record.Dump();
    }

    template <class Call>
    void Tell(const char* what, Call call) {
        // Locking holds the listener for the whole call, so it can't be destroyed while its own
        // handler runs.
        auto listener = Listener.lock();
        if (!listener) {
            return;
        }
        // An exception from one handler is logged here so that it doesn't stop the answer that
        // follows it.
        try {
            call(*listener);
        } catch (const std::exception& e) {
            engine::Log::Exception(e, std::string("Attribution simulation: ") + what);
        }
    }

    // Sends the conversion answer first and the app-open answer second. Each has its own outcome,
    // so one may fail or stay silent while the other succeeds.
    void Answer() {
        // StartSdk has already raised the count: a new state goes from 0 to 1 and is a first
        // launch, and the next run loads 1, reaches 2 and is not.
        const bool firstLaunch = Launches == 1;
        switch (Settings.Conversion) {
            case CallbackOutcome::Succeed: {
                const std::string text = ConversionText(firstLaunch);
                Tell("OnConversionDataSuccess",
                     [&](IConversionListener& l) { l.OnConversionDataSuccess(text); });
                break;
            }
            case CallbackOutcome::Fail:
                Tell("OnConversionDataFail",
                     [&](IConversionListener& l) { l.OnConversionDataFail(Settings.FailureMessage); });
                break;
            // Stays silent, which lets a caller's own timeout be exercised.
            case CallbackOutcome::NeverAnswer:
                break;
        }
        switch (Settings.AppOpen) {
            case CallbackOutcome::Succeed: {
                const std::string text = ConversionText(firstLaunch);
                Tell("OnAppOpenAttribution", [&](IConversionListener& l) { l.OnAppOpenAttribution(text); });
                break;
            }
            case CallbackOutcome::Fail:
                Tell("OnAppOpenAttributionFailure",
                     [&](IConversionListener& l) { l.OnAppOpenAttributionFailure(Settings.FailureMessage); });
                break;
            case CallbackOutcome::NeverAnswer:
                break;
        }
    }
};

AttributionSdk::AttributionSdk(AttributionSimulationSettings settings, std::string dataFolder)
    : _impl(std::make_unique<Impl>(
          std::move(settings), dataFolder.empty() ? engine::Application::PersistentDataPath() : dataFolder)),
      _previous(g_current) {
    g_current = this;
}

AttributionSdk::~AttributionSdk() {
    // The delayed answer uses a raw Impl pointer, so it has to be cancelled before the members are
    // destroyed.
    _impl->Cancel.Cancel();
    if (g_current == this) {
        g_current = _previous;
    }
}

AttributionSdk* AttributionSdk::Current() {
    return g_current;
}

AttributionSimulationSettings& AttributionSdk::Settings() {
    return _impl->Settings;
}

void AttributionSdk::InitSdk(const std::string& devKey, const std::string& appId,
                             std::shared_ptr<IConversionListener> listener) {
    // Only a weak reference is stored; a null listener behaves like one that has gone.
    _impl->Listener = listener;
    _impl->Initialized = true;
    engine::JsonValue fields = engine::JsonValue::MakeObject();
    // The key is masked both in the events file and in the log, so neither holds its full text.
    fields["dev_key"] = engine::MaskSecret(devKey);
    fields["app_id"] = appId;
    _impl->Append("init_sdk", std::move(fields));
    engine::Log::Info("Attribution simulation: initialised for {0} (dev key {1})", appId,
                      engine::MaskSecret(devKey));
}

void AttributionSdk::AnonymizeUser(bool anonymize) {
    // Affects the flag on later events only; lines already written stay as they are.
    _impl->Anonymized = anonymize;
    engine::JsonValue fields = engine::JsonValue::MakeObject();
    fields["value"] = anonymize;
    _impl->Append("anonymize_user", std::move(fields));
}

void AttributionSdk::StartSdk() {
    if (!_impl->Initialized) {
        engine::Log::Error("Attribution simulation: StartSdk before InitSdk");
        return;
    }
    // A repeated start returns before the count, so one SDK object adds at most one launch and
    // answers at most once.
    if (_impl->Started) {
        return;
    }
    // Set before answering, because an immediate answer runs the listener inside this call and a
    // handler that starts the SDK again must find it started.
    _impl->Started = true;
    ++_impl->Launches;
    // Saved before the answer, so the launch counts even if the answer is cancelled or never sent.
    _impl->SaveState();
    _impl->Append("start_sdk", engine::JsonValue::MakeObject());
    // With no delay the listener is called before StartSdk returns.
    if (_impl->Settings.ConversionDelaySeconds <= 0) {
        _impl->Answer();
        return;
    }
    After(_impl->Settings.ConversionDelaySeconds, _impl->Cancel.Token(), [impl = _impl.get()] {
        impl->Answer();
    }).Forget();
}

void AttributionSdk::SetCustomerUserId(const std::string& userId) {
    engine::JsonValue fields = engine::JsonValue::MakeObject();
    fields["value"] = userId;
    _impl->Append("set_customer_user_id", std::move(fields));
}

void AttributionSdk::SendEvent(const std::string& name,
                               const tsl::ordered_map<std::string, std::string>& values) {
    engine::JsonValue fields = engine::JsonValue::MakeObject();
    fields["name"] = name;
    engine::JsonValue table = engine::JsonValue::MakeObject();
    for (const auto& [key, value] : values) {
        table[key] = value;
    }
    fields["values"] = std::move(table);
    // Events are accepted before the start and while anonymized; the two flags record the state at
    // the moment of sending.
    fields["anonymized"] = _impl->Anonymized;
    fields["started"] = _impl->Started;
    _impl->Append("send_event", std::move(fields));
}

std::string AttributionSdk::GetAttributionUserId() const {
    return _impl->UserId;
}

engine::JsonValue AttributionSdk::CallbackStringToTable(const std::string& json) {
    engine::JsonValue table = engine::JsonValue::Parse(json);
    // Valid JSON such as an array or a number is refused too, so callers can look up keys on the
    // result.
    if (!table.IsObject()) {
        throw engine::JsonError("attribution data is not a JSON object");
    }
    return table;
}

std::string AttributionSdk::EventsFilePath() const {
    return _impl->Files.EventsPath().string();
}

}  // namespace vendors::attribution
