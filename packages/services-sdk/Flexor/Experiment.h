#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/JsonValue.h"
#include "packages/services-sdk/Flexor/ConditionsChecker.h"
#include "packages/services-sdk/Flexor/ExperimentStatus.h"
#include "packages/services-sdk/Flexor/ExperimentVariant.h"
#include "packages/services-sdk/Flexor/FitContext.h"

namespace game::OrbexSdk::Flexor {

// A split of the fitting users into variants; `Percentage` (0 to 100) of them enter.
class Experiment {
public:
    // From an experiment record {"id", "name", "description", "status", "new_users_only", "percentage",
    // "variants", "segments", "performed_events"}; throws engine::JsonError when it is malformed or the
    // status is not "running", "collecting" or "skipped".
    explicit Experiment(const engine::JsonValue& data);

    bool IsFit(const FitContext& context) const { return _conditionsChecker.IsFit(context); }

    std::int32_t Id = 0;
    std::string Name;
    std::string Description;
    ExperimentStatus Status = ExperimentStatus::running;
    bool IsNewUsersOnly = false;
    float Percentage = 0;
    std::vector<ExperimentVariant> Variants;

private:
    ConditionsChecker _conditionsChecker;
};

}  // namespace game::OrbexSdk::Flexor
