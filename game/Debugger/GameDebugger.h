#pragma once

#include <memory>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/core/TypeName.h"
#include "engine/di/Deps.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Optional.h"
#include "game/Core/Services/Ads/IAdsService.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Debugger/DebugMenuSettings.h"
#include "game/Debugger/IDebugCurrency.h"
#include "vendors/haptics/HapticPattern.h"

namespace game::Debugger {

// Starts the debug console once the remote configuration is ready, when the remote flag
// "enable_debug" is on and the settings allow the menu (a development build or --debug-menu);
// otherwise the console stays off for the run. Holds the actions behind the console's buttons.
class GameDebugger final : public engine::IInitializable {
public:
    ENGINE_TYPE_NAME(GameDebugger)

    using Inject =
        engine::Deps<engine::Optional<IDebugCurrency>, Core::Services::Ads::IAdsService,
                     Core::Services::RemoteConfig::IRemoteConfigService, engine::Optional<DebugMenuSettings>>;
    GameDebugger(std::shared_ptr<IDebugCurrency> currencyService,
                 std::shared_ptr<Core::Services::Ads::IAdsService> adsService,
                 std::shared_ptr<Core::Services::RemoteConfig::IRemoteConfigService> remoteConfigService,
                 std::shared_ptr<DebugMenuSettings> settings);
    ~GameDebugger() override;
    GameDebugger(const GameDebugger&) = delete;
    GameDebugger& operator=(const GameDebugger&) = delete;

    // The instance made last that still lives; a bare one (whose actions only log) when there is none.
    static GameDebugger& Instance();

    void Initialize() override;

    void ShowInterstitial();
    void ShowRewarded();
    void AddMoneyCurrency(int amount);
    void SubtractMoneyCurrency(int amount);
    void AddGoldCurrency(int amount);
    void SubtractGoldCurrency(int amount);
    void EnableVibration(bool state);
    void PlayVibration(vendors::haptics::HapticPattern pattern);

private:
    GameDebugger();
    engine::Task<> StartConsole();
    void Add(DebugCurrencyType type, int amount);
    void Subtract(DebugCurrencyType type, int amount);

    std::shared_ptr<IDebugCurrency> _currencyService;
    std::shared_ptr<Core::Services::Ads::IAdsService> _adsService;
    std::shared_ptr<Core::Services::RemoteConfig::IRemoteConfigService> _remoteConfigService;
    DebugMenuSettings _settings;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game::Debugger
