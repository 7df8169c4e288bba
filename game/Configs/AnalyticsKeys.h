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

    ENGINE_FIELDS(AnalyticsKeys);
};

}  // namespace game::Configs
