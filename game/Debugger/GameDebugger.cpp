/*
 * Decides once per run whether the debug console starts, and passes menu actions to the advert,
 * currency and haptics services. Initialize launches a coroutine that waits for the remote
 * configuration and then checks the flag, the settings and the console in turn. The actions do not
 * depend on that outcome: they go through Instance(), and those that need a service only log when
 * it is absent.
 */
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
    // The binding is optional: without it the default settings stay, so only a development build
    // allows the menu.
    if (const auto& settings = Get<engine::Optional<DebugMenuSettings>>()) {
        _settings = *settings;
    }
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
        // The constructor sets `instance`. When an older bare object is still held here, the new
        // one is made before the old one is deleted, so the old destructor sees a pointer that is
        // not its own and leaves it.
        bare.reset(new GameDebugger());
    }
    return *instance;
}

void GameDebugger::Initialize() {
    // Not awaited, so start-up does not wait for the remote configuration.
    StartConsole().Forget();
}

engine::Task<> GameDebugger::StartConsole() {
    // Taken before the wait because this object may be gone when the coroutine resumes; the token
    // lives in the coroutine itself and is checked before any member is touched.
    const engine::CancellationToken lifetime = Get<engine::Lifetime>()->Token();
    co_await Get<Core::Services::RemoteConfig::IRemoteConfigService>()->InitializationAwaiter();
    if (lifetime.IsCancellationRequested()) {
        co_return;
    }
    // Asked before the settings, so the message below appears only when the flag is on and the run
    // refuses the menu.
    if (!Get<Core::Services::RemoteConfig::IRemoteConfigService>()->Get(
            Core::Services::RemoteConfig::RemoteKeys::EnableDebug)) {
        co_return;
    }
    if (!_settings.AllowsMenu()) {
        engine::Log::Info(
            "Debug console: \"enable_debug\" is on, but it opens only in a development build or with "
            "--debug-menu");
        co_return;
    }
    // Without a console the coroutine simply ends.
    if (vendors::debugconsole::DebugConsole* console = vendors::debugconsole::DebugConsole::Current()) {
        console->Initialize();
    }
}

void GameDebugger::ShowInterstitial() {
    if (!Get<Core::Services::Ads::IAdsService>()) {
        engine::Log::Warning("GameDebugger: no ad service");
        return;
    }
    // The outcome is dropped: the button asks for an advert and does not learn whether one was
    // shown.
    Get<Core::Services::Ads::IAdsService>()->TryShowInterstitial().Forget();
}

void GameDebugger::ShowRewarded() {
    if (!Get<Core::Services::Ads::IAdsService>()) {
        engine::Log::Warning("GameDebugger: no ad service");
        return;
    }
    Get<Core::Services::Ads::IAdsService>()->TryShowRewarded().Forget();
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
    if (!Get<IDebugCurrency>()) {
        engine::Log::Warning("GameDebugger: no currency service");
        return;
    }
    Get<IDebugCurrency>()->AddCurrency(type, amount);
}

void GameDebugger::Subtract(DebugCurrencyType type, int amount) {
    if (!Get<IDebugCurrency>()) {
        engine::Log::Warning("GameDebugger: no currency service");
        return;
    }
    // The result is dropped, so a balance that is too low stays as it is and the press ends
    // quietly.
    Get<IDebugCurrency>()->TrySubtractCurrency(type, amount);
}

void GameDebugger::EnableVibration(bool state) {
    // Format writes the flag as a word: switching off logs "... = False".
    engine::Log::Warning("VIBRATION STATE UPDATED TO = " + engine::Format("{0}", state));
    vendors::haptics::Haptics::SetHapticsActive(state);
}

void GameDebugger::PlayVibration(vendors::haptics::HapticPattern pattern) {
    engine::Log::Warning("PLAY VIBRATION WITH TYPE = " + vendors::haptics::ToString(pattern));
    // The two flags turn off the fallback vibration and the gamepad rumble.
    vendors::haptics::Haptics::Play(pattern, false, false);
}

}  // namespace game::Debugger
