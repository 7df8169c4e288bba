#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <tsl/ordered_map.h>

#include "engine/json/JsonValue.h"
#include "packages/services-sdk/Core/Utils/DebounceDispatcher.h"

namespace game::OrbexSdk::Core::UserProperties {

using UserPropertiesMap = tsl::ordered_map<std::string, engine::JsonValue>;
using EventCountersMap = tsl::ordered_map<std::string, std::int32_t>;

// The stored user properties ("USER_PROPERTIES") and event counters ("EVENT_COUNTERS"), JSON objects in
// the SDK's preference storage. Saves are debounced by 200 ms, each with a new action, so a burst is
// written once with the content at that time. A stored text that does not decode reads as an empty map
// (with an error in the log); it is replaced at the next save.
class UserPropsStorage {
public:
    static constexpr int DEBOUNCE_MS = 200;
    static constexpr const char* USER_PROPERTIES_KEY = "USER_PROPERTIES";
    static constexpr const char* EVENT_COUNTERS_KEY = "EVENT_COUNTERS";

    UserPropsStorage();

    UserPropertiesMap GetUserProperties() const;
    EventCountersMap GetEventsCounters() const;
    // Both serialise the map as it is when the save runs.
    void SaveUserProperties(std::shared_ptr<const UserPropertiesMap> map);
    void SaveEventsCounters(std::shared_ptr<const EventCountersMap> map);

private:
    Utils::DebounceDispatcher _upUpdatesDispatcher;
    Utils::DebounceDispatcher _ecUpdatesDispatcher;
};

}  // namespace game::OrbexSdk::Core::UserProperties
