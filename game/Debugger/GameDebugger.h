#pragma once

#include <memory>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/core/Lifetime.h"
#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/Core/Services/Ads/IAdsService.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Debugger/DebugMenuSettings.h"
#include "game/Debugger/IDebugCurrency.h"
#include "vendors/haptics/HapticPattern.h"

namespace game::Debugger {

// Starts the debug console once the remote configuration is ready, when the remote flag
// "enable_debug" is on and the settings allow the menu (a development build or --debug-menu);
// otherwise the console stays off for the run. Holds the actions behind the console's buttons.
class GameDebugger final
    : public engine::IInitializable,
      public engine::Uses<engine::Optional<IDebugCurrency>, Core::Services::Ads::IAdsService,
                          Core::Services::RemoteConfig::IRemoteConfigService,
                          engine::Optional<DebugMenuSettings>, engine::Lifetime> {
public:
    ENGINE_TYPE_NAME(GameDebugger)

    // Made outside a container (Instance()), it is given nothing and its actions only log.
    GameDebugger();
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
    engine::Task<> StartConsole();
    void Add(DebugCurrencyType type, int amount);
    void Subtract(DebugCurrencyType type, int amount);

    DebugMenuSettings _settings;
};

}  // namespace game::Debugger
