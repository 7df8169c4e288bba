#pragma once

#include <memory>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "packages/services-sdk/Core/OrbexRuntime.h"
#include "packages/services-sdk/Core/Utils/DebounceDispatcher.h"
#include "packages/services-sdk/Tallix/Data/EventData.h"
#include "packages/services-sdk/Tallix/Data/UserPropData.h"

namespace game::OrbexSdk::Tallix {

// The event tracker's queues, by queue key in insertion order, kept in the SDK's preference storage:
// "TALLIX/ED" (events) and "TALLIX/UP" (user-property changes), each the JSON object of the whole map.
// Every change is written 500 ms after it was made. A stored text that does not decode gives an empty
// queue (with an error in the log) and is replaced at the next save.
class TallixStorage {
public:
    using EventsMap = tsl::ordered_map<std::string, Data::EventData>;
    using UserPropsMap = tsl::ordered_map<std::string, Data::UserPropData>;

    static constexpr int DEBOUNCE_MS = 500;
    static constexpr const char* EVENTS_KEY = "TALLIX/ED";
    static constexpr const char* USER_PROPS_KEY = "TALLIX/UP";

    // Saves run only while the owner (the tracker's state) is alive.
    explicit TallixStorage(std::weak_ptr<const Core::OrbexRuntime::PartState> owner);

    void Initialize();

    // Queues the entry under the key, or under the key with as many "0" in front as make it free; gives
    // the key used.
    std::string PushEvent(std::string key, Data::EventData eventData);
    std::string PushUserProp(std::string key, Data::UserPropData userProp);
    void RemoveEvents(const std::vector<std::string>& keys);
    void RemoveUserProps(const std::vector<std::string>& keys);

    const EventsMap& Events() const { return _events; }
    const UserPropsMap& UserProps() const { return _userProps; }

private:
    void SaveEvents();
    void SaveUserProps();

    std::weak_ptr<const Core::OrbexRuntime::PartState> _owner;
    EventsMap _events;
    UserPropsMap _userProps;
    Core::Utils::DebounceDispatcher _eventsUpdatesDispatcher{DEBOUNCE_MS};
    Core::Utils::DebounceDispatcher _userPropsUpdatesDispatcher{DEBOUNCE_MS};
    Core::Utils::DebounceDispatcher::Action _saveEvents;
    Core::Utils::DebounceDispatcher::Action _saveUserProps;
};

}  // namespace game::OrbexSdk::Tallix
