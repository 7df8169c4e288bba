#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/json/JsonValue.h"
#include "packages/services-sdk/Core/UserProperties/UserPropsStorage.h"

namespace game::OrbexSdk::Core::UserProperties {

// The user properties and per-event counters of this installation. Absent until Initialize.
class UserProps {
public:
    UserProps();
    ~UserProps();

    // Loads both maps from storage.
    void Initialize();
    bool IsInitialized() const { return _userProperties != nullptr; }

    // Sets (adds or replaces) the property and schedules its save. Throws std::logic_error before
    // Initialize.
    void SetUserProperty(const std::string& name, engine::JsonValue value);
    // Adds one to the event's counter and schedules its save. Throws std::logic_error before Initialize.
    void TrackEvent(const std::string& eventName);

    // The live maps; null before Initialize.
    const UserPropertiesMap* UserProperties() const { return _userProperties.get(); }
    const EventCountersMap* EventCounters() const { return _eventCounters.get(); }

private:
    UserPropsStorage _storage;
    std::shared_ptr<UserPropertiesMap> _userProperties;
    std::shared_ptr<EventCountersMap> _eventCounters;
};

}  // namespace game::OrbexSdk::Core::UserProperties
