#pragma once

#include <string>

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"

namespace game::Configs {

// The identifiers of the analytics services, copied whole. `orbexApiKey` is a secret: it is never
// written to the log.
struct AnalyticsKeys {
    ENGINE_TYPE_NAME(AnalyticsKeys)
    std::string orbexApiKey;
    std::string amplitudeApiKey;
    std::string appsFlyerAppId;
    std::string appsFlyerDevKey;

    void Fields(engine::FieldVisitor& v) {
        v("orbexApiKey", orbexApiKey);
        v("amplitudeApiKey", amplitudeApiKey);
        v("appsFlyerAppId", appsFlyerAppId);
        v("appsFlyerDevKey", appsFlyerDevKey);
    }
};

}  // namespace game::Configs
