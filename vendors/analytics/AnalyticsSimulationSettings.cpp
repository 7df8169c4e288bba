/*
 * Presents the settings to a field visitor under their member names, which are the keys used in
 * the JSON.
 */
#include "vendors/analytics/AnalyticsSimulationSettings.h"

#include "engine/json/FieldVisitor.h"

namespace vendors::analytics {

void AnalyticsSimulationSettings::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Dependencies));
    v(ENGINE_FIELD(AnswerDelaySeconds));
    v(ENGINE_FIELD(AppInstanceIdFails));
    v(ENGINE_FIELD(AppInstanceIdError));
}

}  // namespace vendors::analytics
