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
    bool RateUsEnable = true;
    std::optional<std::vector<int>> CompletedRounds;
    int MinRating = 0;
    int MaxImpressionsPerSession = 0;
    int TutorialStepNumber = 0;
    bool RateUsEnableOnTutorial = false;

    void Fields(engine::FieldVisitor& v) {
        v("TimeoutCloseButtonVisibility", TimeoutCloseButtonVisibility);
        v("RateUsEnable", RateUsEnable);
        v("CompletedRounds", CompletedRounds);
        v("MinRating", MinRating);
        v("MaxImpressionsPerSession", MaxImpressionsPerSession);
        v("TutorialStepNumber", TutorialStepNumber);
        v("RateUsEnableOnTutorial", RateUsEnableOnTutorial);
    }
};

}  // namespace game::Configs
