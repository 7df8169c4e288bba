/*
 * Names the prompt settings to the field visitor.
 */
#include "game/Configs/RateUsSettingsData.h"

#include "engine/json/FieldVisitor.h"

namespace game::Configs {

// A setting added to the struct needs a line here too, or the JSON value will not reach it.
void RateUsSettingsData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(TimeoutCloseButtonVisibility));
    v(ENGINE_FIELD(RateUsEnable));
    v(ENGINE_FIELD(CompletedRounds));
    v(ENGINE_FIELD(MinRating));
    v(ENGINE_FIELD(MaxImpressionsPerSession));
    v(ENGINE_FIELD(TutorialStepNumber));
    v(ENGINE_FIELD(RateUsEnableOnTutorial));
}

}  // namespace game::Configs
