#pragma once

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"

namespace game::Configs {

// The saved state of the rate-us prompt.
struct RateUsSaveData {
    ENGINE_TYPE_NAME(RateUsSaveData)
    bool IsRateCompleted = false;

    RateUsSaveData() = default;
    explicit RateUsSaveData(bool isRateCompleted) : IsRateCompleted(isRateCompleted) {}

    ENGINE_FIELDS(RateUsSaveData);
};

}  // namespace game::Configs
