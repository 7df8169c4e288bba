/*
 * Passes each setting to a field visitor, so a new setting must be listed here to be visited.
 */
#include "vendors/review/ReviewSimulationSettings.h"

#include "engine/json/FieldVisitor.h"

namespace vendors::review {

void ReviewSimulationSettings::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(RequestError));
    v(ENGINE_FIELD(LaunchError));
    v(ENGINE_FIELD(AnswerDelaySeconds));
    v(ENGINE_FIELD(DialogSeconds));
}

}  // namespace vendors::review
