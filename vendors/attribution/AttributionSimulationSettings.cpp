/*
 * Lists the fields of the attribution settings and their nested record for the engine's field
 * visitor; a new member must be added here too, or the visitor will not reach it.
 */
#include "vendors/attribution/AttributionSimulationSettings.h"

#include "engine/json/FieldVisitor.h"

namespace vendors::attribution {

void ConversionRecord::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(AfStatus));
    v(ENGINE_FIELD(MediaSource));
    v(ENGINE_FIELD(Campaign));
    v(ENGINE_FIELD(CampaignId));
}

void AttributionSimulationSettings::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Conversion));
    v(ENGINE_FIELD(ConversionDelaySeconds));
    v(ENGINE_FIELD(Record));
    v(ENGINE_FIELD(FailureMessage));
    v(ENGINE_FIELD(AppOpen));
}

}  // namespace vendors::attribution
