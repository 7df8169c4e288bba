#pragma once

#include "engine/async/Task.h"
#include "engine/json/JsonValue.h"
#include "packages/services-sdk/Flexor/FlexorConfig.h"

namespace game::OrbexSdk::Flexor {

// The remote-configuration client of the SDK. Call Initialize, then await FetchConfig, then Activate.
// Initialize refuses to start before the SDK facade is initialised ("Flexor require OrbexSdk
// initialization" in the log) and the client then stays inactive.
//
// For now the client keeps no document: FetchConfig answers none (null) and Activate an empty
// configuration, so every remote value comes from the defaults.
class Flexor {
public:
    static void Initialize();
    static engine::Task<engine::JsonValue> FetchConfig(int cacheDuration);
    static engine::Task<FlexorConfig> Activate();
};

}  // namespace game::OrbexSdk::Flexor
