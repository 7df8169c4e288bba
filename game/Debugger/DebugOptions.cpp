/*
 * Describes the debug menu and carries out its buttons. Edits in the console only change fields of
 * the one shared container; a button then sends those fields on, currency, adverts and haptics
 * through GameDebugger and the attribution values through DebugCustomAppsFlyerCampaign. Both are
 * looked up through their static Instance() at the moment of the press, so this object can be made
 * before the services exist.
 */
#include "game/Debugger/DebugOptions.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/Debugger/DebugCustomAppsFlyerCampaign.h"
#include "game/Debugger/GameDebugger.h"
#include "vendors/debugconsole/DebugConsole.h"
#include "vendors/debugconsole/OptionBuilder.h"

namespace game::Debugger {

namespace {

// Made at the first call, so no order of static initialisation matters, and returned by reference
// so that OnApplicationLoad can fill it.
std::shared_ptr<DebugOptions>& CurrentOptions() {
    static std::shared_ptr<DebugOptions> current;
    return current;
}

void SetCampaign(bool useCustom, bool afStatus, const std::string& mediaSource, const std::string& campaign,
                 const std::string& campaignId) {
    DebugCustomAppsFlyerCampaign* campaigns = DebugCustomAppsFlyerCampaign::Instance();
    // Null before the container has made the service and after it is destroyed; a press then
    // changes nothing but the log.
    if (!campaigns) {
        engine::Log::Warning("DebugOptions: the attribution override is not available yet");
        return;
    }
    campaigns->SetCustomAppsFlyerCampaign(useCustom, afStatus, mediaSource, campaign, campaignId);
}

}  // namespace

std::shared_ptr<DebugOptions> DebugOptions::OnApplicationLoad(vendors::debugconsole::DebugConsole* console) {
    std::shared_ptr<DebugOptions>& current = CurrentOptions();
    if (!current) {
        current = std::make_shared<DebugOptions>();
    }
    if (console) {
        // Removing first keeps a repeated call with the same console from registering the
        // container twice.
        console->RemoveOptionContainer(current);
        console->AddOptionContainer(current);
    }
    return current;
}

// Null until OnApplicationLoad has run; after that the static pointer keeps the container alive to
// the end of the program.
std::shared_ptr<DebugOptions> DebugOptions::Current() {
    return CurrentOptions();
}

// The callbacks hold a bare `this`, so the options built here must not be used after this
// container is gone.
void DebugOptions::DescribeOptions(vendors::debugconsole::OptionBuilder& options) {
    using vendors::haptics::HapticPattern;
    options.Button("Ads", "ShowInterstitial", [this] { ShowInterstitial(); })
        .Button("Ads", "ShowRewarded", [this] { ShowRewarded(); });

    // These five fields are a draft: none of them reaches the analytics service until
    // ApplyAppsFlyerCompany sends them together.
    const std::string af = "AppsFlyerCompany";
    options
        .Bool(
            af, "UseCustomAppsFlyerCompany", [this] { return _useCustom; },
            [this](bool v) { _useCustom = v; })
        .Bool(
            af, "SetOrganic", [this] { return _useOrganic; }, [this](bool v) { _useOrganic = v; })
        .Text(
            af, "SetMediaSource", [this] { return _mediaSource; },
            [this](std::string v) { _mediaSource = std::move(v); })
        .Text(
            af, "SetCampaign", [this] { return _campaign; },
            [this](std::string v) { _campaign = std::move(v); })
        .Text(
            af, "SetCampaignId", [this] { return _campaignId; },
            [this](std::string v) { _campaignId = std::move(v); })
        .Button(af, "ApplyAppsFlyerCompany", [this] { ApplyAppsFlyerCompany(); })
        .Button(af, "ClearAppsFlyerCompany", [this] { ClearAppsFlyerCompany(); });

    options
        .Int(
            "GamePlay", "MoneyCurrency", [this] { return _moneyCurrency; },
            [this](int v) { _moneyCurrency = v; })
        .Button("GamePlay", "AddMoneyCurrency", [this] { AddMoneyCurrency(); })
        .Button("GamePlay", "SubtractMoneyCurrency", [this] { SubtractMoneyCurrency(); })
        .Int(
            "GamePlay", "GoldCurrency", [this] { return _goldCurrency; },
            [this](int v) { _goldCurrency = v; })
        .Button("GamePlay", "AddGoldCurrency", [this] { AddGoldCurrency(); })
        .Button("GamePlay", "SubtractGoldCurrency", [this] { SubtractGoldCurrency(); });

    // Changing the switch has no effect on haptics by itself; ChangeVibrationStatus hands the
    // value over.
    options
        .Bool(
            "Vibration Status", "EnableVibration", [this] { return _vibrationStatus; },
            [this](bool v) { _vibrationStatus = v; })
        .Button("Vibration Status", "ChangeVibrationStatus", [this] { ChangeVibrationStatus(); });

    const std::pair<const char*, HapticPattern> types[] = {
        {"SelectionVibrationType", HapticPattern::Selection},
        {"SuccessVibrationType", HapticPattern::Success},
        {"WarningVibrationType", HapticPattern::Warning},
        {"FailureVibrationType", HapticPattern::Failure},
        {"LightImpactVibrationType", HapticPattern::LightImpact},
        {"MediumImpactVibrationType", HapticPattern::MediumImpact},
        {"HeavyImpactVibrationType", HapticPattern::HeavyImpact},
        {"RigidImpactVibrationType", HapticPattern::RigidImpact},
        {"SoftImpactVibrationType", HapticPattern::SoftImpact},
    };
    for (const auto& [name, pattern] : types) {
        // The pattern is copied into each callback, because a press comes long after the loop has
        // ended.
        options.Button("Vibration Type", name, [this, pattern = pattern] { PlayVibrationType(pattern); });
    }
}

void DebugOptions::ShowInterstitial() {
    GameDebugger::Instance().ShowInterstitial();
}

void DebugOptions::ShowRewarded() {
    GameDebugger::Instance().ShowRewarded();
}

void DebugOptions::ApplyAppsFlyerCompany() {
    SetCampaign(_useCustom, _useOrganic, _mediaSource, _campaign, _campaignId);
}

// Sends a record with the override off, the status "Non-organic" and empty texts. The menu's own
// fields keep their values, so pressing Apply afterwards sends the earlier override again.
void DebugOptions::ClearAppsFlyerCompany() {
    SetCampaign(false, false, "", "", "");
}

// Money is the SOFT balance and gold the HARD one. With the field left at 100, one press adds 100.
void DebugOptions::AddMoneyCurrency() {
    GameDebugger::Instance().AddMoneyCurrency(_moneyCurrency);
}

void DebugOptions::SubtractMoneyCurrency() {
    GameDebugger::Instance().SubtractMoneyCurrency(_moneyCurrency);
}

void DebugOptions::AddGoldCurrency() {
    GameDebugger::Instance().AddGoldCurrency(_goldCurrency);
}

void DebugOptions::SubtractGoldCurrency() {
    GameDebugger::Instance().SubtractGoldCurrency(_goldCurrency);
}

void DebugOptions::ChangeVibrationStatus() {
    GameDebugger::Instance().EnableVibration(_vibrationStatus);
}

void DebugOptions::PlayVibrationType(vendors::haptics::HapticPattern pattern) {
    GameDebugger::Instance().PlayVibration(pattern);
}

}  // namespace game::Debugger
