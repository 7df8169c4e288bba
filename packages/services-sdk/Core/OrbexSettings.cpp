/*
 * Lists the four service addresses for the engine's field visitor; an address left out here would
 * not be visited.
 */
#include "packages/services-sdk/Core/OrbexSettings.h"

#include "engine/json/FieldVisitor.h"

namespace game::OrbexSdk::Core {

void OrbexSettings::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(EventCollectorUrl));
    v(ENGINE_FIELD(PurchaseTrackerUrl));
    v(ENGINE_FIELD(RemoteConfigUrl));
    v(ENGINE_FIELD(GeoLookupUrl));
}

}  // namespace game::OrbexSdk::Core
