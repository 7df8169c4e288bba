#pragma once

#include <string>

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"
#include "vendors/ads/ErrorCode.h"

namespace vendors::ads {

enum class LoadOutcome { Succeed = 0, Fail = 1 };
ENGINE_ENUM_NAMES(LoadOutcome, Succeed, Fail);

enum class ShowOutcome {
    Complete = 0,     // shown for its duration (a rewarded advert grants its reward), then hidden
    CloseEarly = 1,   // hidden before the end: a rewarded advert grants nothing
    DisplayFail = 2,  // cannot be shown
};
ENGINE_ENUM_NAMES(ShowOutcome, Complete, CloseEarly, DisplayFail);

// How the adverts of one format behave.
struct AdUnitBehaviour {
    ENGINE_TYPE_NAME(AdUnitBehaviour)
    LoadOutcome Load = LoadOutcome::Succeed;
    ErrorCode LoadError = ErrorCode::NoFill;
    std::string LoadErrorMessage = "No fill";
    ShowOutcome Show = ShowOutcome::Complete;
    ErrorCode DisplayError = ErrorCode::Unspecified;
    std::string DisplayErrorMessage = "Failed to display the advert";
    bool Clicked = false;  // the player taps the advert while it shows

    ENGINE_FIELDS(AdUnitBehaviour);
};

// Drives the simulated ad mediation and header bidding. Read from
// content/configs/AdsSimulationSettings.json in play; tests set it directly (and may change it through
// AdMediationSdk::Settings()). Delays are in unscaled game time.
struct AdsSimulationSettings {
    ENGINE_TYPE_NAME(AdsSimulationSettings)
    float InitializeDelaySeconds = 0.5f;
    float LoadDelaySeconds = 1.0f;
    float ShowDurationSeconds = 3.0f;
    AdUnitBehaviour Interstitial;
    AdUnitBehaviour Rewarded;
    AdUnitBehaviour Banner;

    std::string NetworkName = "SimulatedNetwork";
    double Revenue = 0.0025;  // USD per impression
    std::string CountryCode = "US";
    std::string RewardLabel = "coins";
    int RewardAmount = 1;
    bool IsTablet = false;
    bool HasUserConsent = true;

    // Header bidding.
    float BidDelaySeconds = 0.2f;
    bool BidSucceeds = true;
    int BidErrorCode = 204;
    std::string BidErrorMessage = "No bid";

    ENGINE_FIELDS(AdsSimulationSettings);
};

}  // namespace vendors::ads
