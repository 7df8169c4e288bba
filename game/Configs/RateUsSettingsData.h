/*
 * Plain record of prompt settings whose initialisers apply where the JSON names no value.
 */
#pragma once

#include <optional>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"

namespace game::Configs {

// The settings of the rate-us prompt.
struct RateUsSettingsData {
    ENGINE_TYPE_NAME(RateUsSettingsData)
    int TimeoutCloseButtonVisibility = 0;
    // On unless the configuration turns it off, unlike RateUsEnableOnTutorial.
    bool RateUsEnable = true;
    // Optional, so an absent list can be told from an empty one.
    std::optional<std::vector<int>> CompletedRounds;
    int MinRating = 0;
    int MaxImpressionsPerSession = 0;
    int TutorialStepNumber = 0;
    bool RateUsEnableOnTutorial = false;

    ENGINE_FIELDS(RateUsSettingsData);
};

}  // namespace game::Configs
