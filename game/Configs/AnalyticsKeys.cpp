/*
 * Names the analytics identifiers to the field visitor; an identifier left out here would not be
 * decoded.
 */
#include "game/Configs/AnalyticsKeys.h"

#include "engine/json/FieldVisitor.h"

namespace game::Configs {

void AnalyticsKeys::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(orbexApiKey));
    v(ENGINE_FIELD(amplitudeApiKey));
    v(ENGINE_FIELD(appsFlyerAppId));
    v(ENGINE_FIELD(appsFlyerDevKey));
}

}  // namespace game::Configs
