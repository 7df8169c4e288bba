#include "game/Debugger/GameDebugger.h"

#include <string>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "vendors/debugconsole/DebugConsole.h"
#include "vendors/haptics/Haptics.h"

namespace game::Debugger {

namespace {

GameDebugger* instance = nullptr;

}  // namespace

GameDebugger::GameDebugger() {
    instance = this;
}

GameDebugger::GameDebugger(
    std::shared_ptr<IDebugCurrency> currencyService,
    std::shared_ptr<Core::Services::Ads::IAdsService> adsService,
    std::shared_ptr<Core::Services::RemoteConfig::IRemoteConfigService> remoteConfigService,
    std::shared_ptr<DebugMenuSettings> settings)
    : _currencyService(std::move(currencyService)),
      _adsService(std::move(adsService)),
      _remoteConfigService(std::move(remoteConfigService)),
      _settings(settings ? *settings : DebugMenuSettings{}) {
    instance = this;
}

GameDebugger::~GameDebugger() {
    if (instance == this) {
        instance = nullptr;
    }
}

GameDebugger& GameDebugger::Instance() {
    if (!instance) {
        static std::unique_ptr<GameDebugger> bare;
        bare.reset(new GameDebugger());
    }
    return *instance;
}

void GameDebugger::Initialize() {
    StartConsole().Forget();
}

engine::Task<> GameDebugger::StartConsole() {
    const std::weak_ptr<bool> alive = _alive;
    co_await _remoteConfigService->InitializationAwaiter();
    if (alive.expired()) {
        co_return;
    }
    if (!_remoteConfigService->Get(Core::Services::RemoteConfig::RemoteKeys::EnableDebug)) {
        co_return;
    }
    if (!_settings.AllowsMenu()) {
        engine::Log::Info(
            "Debug console: \"enable_debug\" is on, but it opens only in a development build or with "
            "--debug-menu");
        co_return;
    }
    if (vendors::debugconsole::DebugConsole* console = vendors::debugconsole::DebugConsole::Current()) {
        console->Initialize();
    }
}

void GameDebugger::ShowInterstitial() {
    if (!_adsService) {
        engine::Log::Warning("GameDebugger: no ad service");
        return;
    }
    _adsService->TryShowInterstitial().Forget();
}

void GameDebugger::ShowRewarded() {
    if (!_adsService) {
        engine::Log::Warning("GameDebugger: no ad service");
        return;
    }
    _adsService->TryShowRewarded().Forget();
}

void GameDebugger::AddMoneyCurrency(int amount) {
    Add(DebugCurrencyType::SOFT, amount);
}

void GameDebugger::SubtractMoneyCurrency(int amount) {
    Subtract(DebugCurrencyType::SOFT, amount);
}

void GameDebugger::AddGoldCurrency(int amount) {
    Add(DebugCurrencyType::HARD, amount);
}

void GameDebugger::SubtractGoldCurrency(int amount) {
    Subtract(DebugCurrencyType::HARD, amount);
}

void GameDebugger::Add(DebugCurrencyType type, int amount) {
    if (!_currencyService) {
        engine::Log::Warning("GameDebugger: no currency service");
        return;
    }
    _currencyService->AddCurrency(type, amount);
}

void GameDebugger::Subtract(DebugCurrencyType type, int amount) {
    if (!_currencyService) {
        engine::Log::Warning("GameDebugger: no currency service");
        return;
    }
    _currencyService->TrySubtractCurrency(type, amount);
}

void GameDebugger::EnableVibration(bool state) {
    engine::Log::Warning("VIBRATION STATE UPDATED TO = " + engine::Format("{0}", state));
    vendors::haptics::Haptics::SetHapticsActive(state);
}

void GameDebugger::PlayVibration(vendors::haptics::HapticPattern pattern) {
    engine::Log::Warning("PLAY VIBRATION WITH TYPE = " + vendors::haptics::ToString(pattern));
    vendors::haptics::Haptics::Play(pattern, false, false);
}

}  // namespace game::Debugger
