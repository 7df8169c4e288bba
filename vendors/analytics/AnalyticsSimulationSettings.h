#pragma once

#include <string>

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"
#include "vendors/analytics/DependencyStatus.h"

namespace vendors::analytics {

// Drives the simulated app-analytics SDK. Read from content/configs/AnalyticsSimulationSettings.json in
// play; tests set it directly. Delays are in unscaled game time.
struct AnalyticsSimulationSettings {
    ENGINE_TYPE_NAME(AnalyticsSimulationSettings)
    DependencyStatus Dependencies = DependencyStatus::Available;
    float AnswerDelaySeconds = 0.1f;
    bool AppInstanceIdFails = false;
    std::string AppInstanceIdError = "App instance id unavailable";

    ENGINE_FIELDS(AnalyticsSimulationSettings);
};

}  // namespace vendors::analytics
