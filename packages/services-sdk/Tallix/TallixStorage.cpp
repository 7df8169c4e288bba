/*
 * Keeps both queues in memory and mirrors each one, as a whole, to a single stored string.
 * Initialize replaces both maps with the stored ones, so it has to run before the first push.
 * Pushes and removals change the map at once and then schedule a save on that queue's own
 * dispatcher, so readers see a change before the store does.
 */
#include "packages/services-sdk/Tallix/TallixStorage.h"

#include <exception>

#include "engine/core/Log.h"
#include "packages/services-sdk/Core/Utils/LogMask.h"
#include "packages/services-sdk/Core/Utils/Storage.h"

namespace game::OrbexSdk::Tallix {

namespace {

template <class Map>
Map ReadMap(const char* key) {
    Map map;
    const std::string text = Core::Utils::Storage::GetString(key);
    if (text.empty()) {
        return map;
    }
    // The queue is taken whole or not at all: if the second of three entries fails to decode, the
    // first is dropped with it.
    try {
        const engine::JsonValue json = engine::JsonValue::Parse(text);
        for (const auto& [queueKey, entry] : json.AsObject()) {
            map.insert_or_assign(queueKey, Map::mapped_type::FromJson(entry));
        }
    } catch (const std::exception& e) {
        engine::Log::Error("Tallix can't read the stored queue {0}, starting it empty: {1}", key,
                           Core::Utils::LogMask::WithoutInputExcerpt(e.what()));
        map.clear();
    }
    return map;
}

// Entries are written in map order, so reading them back restores the queue order. An empty queue
// is stored as an empty JSON object, not as empty text.
template <class Map>
std::string WriteMap(const Map& map) {
    engine::JsonValue json = engine::JsonValue::MakeObject();
    for (const auto& [queueKey, entry] : map) {
        json.Append(queueKey, entry.ToJson());
    }
    return json.Dump();
}

// Keys are compared as text, so with "5" and "05" taken the result is "005". Each round makes the
// key longer, so the loop ends for any finite map.
template <class Map>
std::string FreeKey(const Map& map, std::string key) {
    while (map.find(key) != map.end()) {
        key.insert(key.begin(), '0');
    }
    return key;
}

}  // namespace

TallixStorage::TallixStorage(std::weak_ptr<const Core::OrbexRuntime::PartState> owner)
    : _owner(std::move(owner)) {
    // The action holds the owner weakly, so a waiting save doesn't prolong its life, and touches
    // this only after the lock succeeded. The capture copies the member because the constructor's
    // parameter has already been moved from.
    _saveEvents = Core::Utils::DebounceDispatcher::MakeAction([this, owner = _owner] {
        // The storage is part of its owner: alive while the owner is.
        const auto alive = owner.lock();
        if (alive && alive->Alive()) {
            SaveEvents();
        }
    });
    _saveUserProps = Core::Utils::DebounceDispatcher::MakeAction([this, owner = _owner] {
        const auto alive = owner.lock();
        if (alive && alive->Alive()) {
            SaveUserProps();
        }
    });
}

void TallixStorage::Initialize() {
    _events = ReadMap<EventsMap>(EVENTS_KEY);
    _userProps = ReadMap<UserPropsMap>(USER_PROPS_KEY);
}

std::string TallixStorage::PushEvent(std::string key, Data::EventData eventData) {
    key = FreeKey(_events, std::move(key));
    _events.emplace(key, std::move(eventData));
    _eventsUpdatesDispatcher.Dispatch(_saveEvents);
    return key;
}

std::string TallixStorage::PushUserProp(std::string key, Data::UserPropData userProp) {
    key = FreeKey(_userProps, std::move(key));
    _userProps.emplace(key, std::move(userProp));
    _userPropsUpdatesDispatcher.Dispatch(_saveUserProps);
    return key;
}

void TallixStorage::RemoveEvents(const std::vector<std::string>& keys) {
    // A key that is no longer queued is skipped silently. This erase keeps the order of the
    // remaining entries, on which sending oldest first depends; the map's unordered_erase would
    // not.
    for (const std::string& key : keys) {
        _events.erase(key);
    }
    _eventsUpdatesDispatcher.Dispatch(_saveEvents);
}

void TallixStorage::RemoveUserProps(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        _userProps.erase(key);
    }
    _userPropsUpdatesDispatcher.Dispatch(_saveUserProps);
}

void TallixStorage::SaveEvents() {
    Core::Utils::Storage::SetString(EVENTS_KEY, WriteMap(_events));
}

void TallixStorage::SaveUserProps() {
    Core::Utils::Storage::SetString(USER_PROPS_KEY, WriteMap(_userProps));
}

}  // namespace game::OrbexSdk::Tallix
