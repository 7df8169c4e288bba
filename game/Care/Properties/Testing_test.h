#pragma once

// The needs on their own for tests: the real saving service on a temporary store, the signal bus, a
// fake UTC clock (which also moves the engine's real-time clock), and fakes of the remote values, the
// subscription and the last quit time. Restart() is a new run on the same store. Included by tests only.

#include <map>
#include <memory>
#include <string>

#include "engine/core/ClockOverride.h"
#include "engine/core/FakeClock.h"
#include "engine/core/Runtime.h"
#include "engine/di/SignalBus.h"
#include "engine/prefs/Preferences.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Care/Properties/PropertiesIconProvider.h"
#include "game/Care/Properties/PropertiesProvider.h"
#include "game/Care/Properties/PropertiesService.h"
#include "game/Core/Services/AppSession/IAppSessionService.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Core/Services/Saving/SavingService.h"
#include "game/Core/Signals/AppStateChangeSignal.h"
#include "game/Data/ISubscriptionService.h"
#include "game/Utils/Testing/TempDir.h"

namespace game::Properties::Testing {

// Remote values as texts by key; other keys read as no value.
class FakeRemoteConfig final : public Core::Services::RemoteConfig::IRemoteConfigService {
public:
    engine::Task<void> InitializationAwaiter() override { return engine::Task<void>::Completed(); }
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }
    Core::Services::RemoteConfig::ParameterVariant GetValue(std::string_view key) override {
        const auto found = values.find(std::string(key));
        return found == values.end() ? Core::Services::RemoteConfig::ParameterVariant()
                                     : Core::Services::RemoteConfig::ParameterVariant(found->second);
    }
    bool HasValue(std::string_view key) override { return values.count(std::string(key)) > 0; }

    std::map<std::string, std::string> values;
};

class FakeSubscription final : public OffersSystem::ISubscriptionService {
public:
    const engine::IReadOnlyReactiveProperty<bool>& SubscriptionStateObservable() const override {
        return State.AsReadOnly();
    }
    const engine::IReadOnlyReactiveProperty<bool>& IsOpenedSubscriptionPopUp() const override {
        return PopUp.AsReadOnly();
    }
    void Activate() override { State.SetValue(true); }
    void SetOpenSubscriptionPopUp(bool status) override { PopUp.SetValue(status); }
    int CurrentPackIndex() const override { return 0; }
    void SetCurrentPackIndex(int) override {}
    engine::ReactiveProperty<bool> State{false};
    engine::ReactiveProperty<bool> PopUp{false};
};

class FakeAppSession final : public Core::Services::AppSession::IAppSessionService {
public:
    void Bootstrap() override {}
    engine::DateTime GetLastSessionQuitTime() override { return QuitTime; }
    int GetSessionNumber() override { return 1; }
    engine::DateTime QuitTime;
};

inline const engine::DateTime START(2026, 3, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc);

class NeedsWorld {
public:
    NeedsWorld() {
        clock->AdvanceSeconds(10);  // the real-time clock is past 0 ("never applied")
        remote->values = {
            {"propertyDrainDurationData", R"({"MoodFullDrainDuration":1440,"SatietyFullDrainDuration":1440,)"
                                          R"("ToiletFullDrainDuration":1440,"WashingFullDrainDuration":1440,)"
                                          R"("EnergyFullDrainDuration":600})"},
            {"initialPropertyData",
             R"({"MoodPropertyValue":0.8,"EnergyPropertyValue":0.5,"ToiletPropertyValue":0.6,)"
             R"("WashingPropertyValue":0.7,"SatietyPropertyValue":0.9})"}};
        NewRun();
    }
    ~NeedsWorld() { EndRun(); }

    // Starts the needs of a run on the store.
    void Start() { service->Initialize(); }
    // Loses the focus (the packages are written), notes the quit time and ends the run.
    void Quit() {
        bus->Fire(Core::Signals::AppStateChangeSignal(false));
        session->QuitTime = engine::DateTime::UtcNow();
        EndRun();
    }
    // Quits (unless the run has ended), lets `seconds` pass, and starts the next run on the same store.
    void Restart(double seconds) {
        if (service) {
            Quit();
        }
        clock->AdvanceSeconds(seconds);
        NewRun();
        Start();
    }
    // One frame of `seconds` of real time.
    void Frame(double seconds) {
        clock->AdvanceSeconds(seconds);
        service->Tick();
    }
    float Level(PropertyType type) { return service->GetPropertyByType(type)->Level().Value(); }
    // The stored text of a package (also between runs).
    std::string Stored(const std::string& key) {
        const auto store = prefs ? prefs : std::make_shared<engine::Preferences>(dir.Path());
        return store->GetString("savedKeys/" + key, "<none>");
    }

    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>(START);
    engine::ClockOverride clockOverride{clock};
    engine::Runtime runtime;
    Utils::Testing::TempDir dir;
    std::shared_ptr<FakeRemoteConfig> remote = std::make_shared<FakeRemoteConfig>();
    std::shared_ptr<FakeSubscription> subscription = std::make_shared<FakeSubscription>();
    std::shared_ptr<FakeAppSession> session = std::make_shared<FakeAppSession>();
    std::shared_ptr<Configs::RemoteConfigDefaults> defaults =
        std::make_shared<Configs::RemoteConfigDefaults>();
    std::shared_ptr<engine::Preferences> prefs;
    std::shared_ptr<engine::SignalBus> bus;
    std::shared_ptr<Core::Services::Saving::SavingService> saving;
    std::shared_ptr<PropertiesProvider> provider;
    std::shared_ptr<PropertiesService> service;

private:
    void NewRun() {
        prefs = std::make_shared<engine::Preferences>(dir.Path());
        bus = std::make_shared<engine::SignalBus>();
        bus->DeclareSignal<Core::Signals::AppStateChangeSignal>();
        saving = engine::MakeWith<Core::Services::Saving::SavingService>(bus, prefs);
        saving->Bootstrap().Forget();
        provider = engine::MakeWith<PropertiesProvider>(saving, remote, subscription, session, bus, defaults);
        service = engine::MakeWith<PropertiesService>(
            provider,
            engine::MakeWith<PropertiesIconProvider>(std::make_shared<std::vector<PropertyIconData>>()));
    }
    void EndRun() {
        if (provider) {
            provider->Dispose();
        }
        service.reset();
        provider.reset();
        saving.reset();
        bus.reset();
        prefs.reset();
    }
};

}  // namespace game::Properties::Testing
