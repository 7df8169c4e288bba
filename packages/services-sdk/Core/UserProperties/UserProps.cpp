/*
 * Keeps user properties and event counts in memory and hands them to the storage after each
 * change. Initialize must come first: it loads both maps, and their null pointers are how the
 * other methods detect a call made too early.
 */
#include "packages/services-sdk/Core/UserProperties/UserProps.h"

#include <limits>
#include <stdexcept>

namespace game::OrbexSdk::Core::UserProperties {

UserProps::UserProps() = default;
UserProps::~UserProps() = default;

void UserProps::Initialize() {
    _userProperties = std::make_shared<UserPropertiesMap>(_storage.GetUserProperties());
    _eventCounters = std::make_shared<EventCountersMap>(_storage.GetEventsCounters());
}

void UserProps::SetUserProperty(const std::string& name, engine::JsonValue value) {
    if (!_userProperties) {
        throw std::logic_error("UserProps used before Initialize");
    }
    _userProperties->insert_or_assign(name, std::move(value));
    _storage.SaveUserProperties(_userProperties);
}

void UserProps::TrackEvent(const std::string& eventName) {
    if (!_eventCounters) {
        throw std::logic_error("UserProps used before Initialize");
    }
    // A new event name starts at 0, so its first tracking gives 1.
    std::int32_t& count = (*_eventCounters)[eventName];
    // The count stays at 2147483647, since going past it would be signed overflow.
    if (count < std::numeric_limits<std::int32_t>::max()) {
        ++count;
    }
    _storage.SaveEventsCounters(_eventCounters);
}

}  // namespace game::OrbexSdk::Core::UserProperties
