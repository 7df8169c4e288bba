#pragma once

#include <memory>
#include <string>

#include "vendors/debugconsole/IOptionContainer.h"
#include "vendors/haptics/HapticPattern.h"

namespace vendors::debugconsole {
class DebugConsole;
}

namespace game::Debugger {

// The game's options in the debug console: adverts, the attribution override, currency and haptics.
// One for the run, made when the application loads. The fields do not announce their changes.
class DebugOptions final : public vendors::debugconsole::IOptionContainer {
public:
    // Made with the defaults, kept as Current and registered with the console (when there is one).
    // Done once when the application loads; a second call gives the same container.
    static std::shared_ptr<DebugOptions> OnApplicationLoad(vendors::debugconsole::DebugConsole* console);
    static std::shared_ptr<DebugOptions> Current();

    void DescribeOptions(vendors::debugconsole::OptionBuilder& options) override;

    // The buttons.
    void ShowInterstitial();
    void ShowRewarded();
    void ApplyAppsFlyerCompany();
    void ClearAppsFlyerCompany();
    void AddMoneyCurrency();
    void SubtractMoneyCurrency();
    void AddGoldCurrency();
    void SubtractGoldCurrency();
    void ChangeVibrationStatus();
    void PlayVibrationType(vendors::haptics::HapticPattern pattern);

private:
    bool _useCustom = false;
    bool _useOrganic = false;
    std::string _mediaSource;
    std::string _campaign;
    std::string _campaignId;
    int _moneyCurrency = 100;
    int _goldCurrency = 100;
    bool _vibrationStatus = true;
};

}  // namespace game::Debugger
