/*
 * Lists the campaign's fields for the engine's field visitor; a member left out here would not be
 * visited.
 */
#include "packages/analytics/AppsFlyerModule/AppsFlyerCampaignData.h"

#include "engine/json/FieldVisitor.h"

namespace game::Analytics::AppsFlyerModule {

void AppsFlyerCampaignData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(UseCustom));
    v(ENGINE_FIELD(AfStatus));
    v(ENGINE_FIELD(MediaSource));
    v(ENGINE_FIELD(Campaign));
    v(ENGINE_FIELD(CampaignId));
}

}  // namespace game::Analytics::AppsFlyerModule
