#pragma once

#include <string>

#include <tsl/ordered_map.h>

#include "engine/json/JsonValue.h"
#include "packages/services-sdk/Core/UserProperties/UserPropsStorage.h"

namespace game::OrbexSdk::Flexor {

// What the conditions are checked against: one property table (every device property, then every user
// property written over it) and the event counters. Built once per activation; the properties do not
// change while it resolves.
struct FitContext {
    tsl::ordered_map<std::string, engine::JsonValue> Properties;
    Core::UserProperties::EventCountersMap EventCounters;

    // From the SDK facade's device and user properties (absent user properties: none).
    static FitContext FromSdk();
};

}  // namespace game::OrbexSdk::Flexor
