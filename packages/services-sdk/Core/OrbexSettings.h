#pragma once

#include <string>

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"

namespace game::OrbexSdk::Core {

// The addresses of the maker's web services (configuration asset, content/configs/OrbexSettings.json).
// Empty addresses make every request fail at once with "no address", so the game plays from its
// defaults.
struct OrbexSettings {
    ENGINE_TYPE_NAME(OrbexSettings)
    std::string EventCollectorUrl;   // POST /collector/event, /collector/user-property
    std::string PurchaseTrackerUrl;  // "/api/v2" is appended
    std::string RemoteConfigUrl;     // "/api/v1.0" is appended
    std::string GeoLookupUrl;        // GET of this address answers {"countryCode", "city"}

    ENGINE_FIELDS(OrbexSettings);
};

}  // namespace game::OrbexSdk::Core
