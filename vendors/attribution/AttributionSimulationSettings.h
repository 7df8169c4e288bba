#pragma once

#include <string>

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"

namespace vendors::attribution {

enum class CallbackOutcome { Succeed = 0, Fail = 1, NeverAnswer = 2 };
ENGINE_ENUM_NAMES(CallbackOutcome, Succeed, Fail, NeverAnswer);

// The install attribution the simulated SDK reports. Empty texts are left out of the record.
struct ConversionRecord {
    ENGINE_TYPE_NAME(ConversionRecord)
    std::string AfStatus = "Non-organic";  // or "Organic"
    std::string MediaSource = "simulated_network";
    std::string Campaign = "simulated_campaign";
    std::string CampaignId = "1001";

    ENGINE_FIELDS(ConversionRecord);
};

// Drives the simulated attribution SDK. Read from content/configs/AttributionSimulationSettings.json
// in play; tests set it directly. Delays are in unscaled game time.
struct AttributionSimulationSettings {
    ENGINE_TYPE_NAME(AttributionSimulationSettings)
    CallbackOutcome Conversion = CallbackOutcome::Succeed;
    float ConversionDelaySeconds = 1.5f;  // 0: the callbacks come within StartSdk
    ConversionRecord Record;
    std::string FailureMessage = "Attribution service unreachable";
    // Whether the start also reports an app-open attribution (a deep link), and how.
    CallbackOutcome AppOpen = CallbackOutcome::NeverAnswer;

    ENGINE_FIELDS(AttributionSimulationSettings);
};

}  // namespace vendors::attribution
