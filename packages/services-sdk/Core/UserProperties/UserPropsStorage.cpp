/*
 * Turns the property map and the counter map into JSON text and back, with one preference entry
 * for each map. Reads run at once and catch decoding errors themselves, so the caller gets a
 * usable map in either case. Saves go through two separate dispatchers, so a burst of counter
 * changes does not postpone a waiting property save. A save shares ownership of the live map and
 * reads it only when it runs.
 */
#include "packages/services-sdk/Core/UserProperties/UserPropsStorage.h"

#include <exception>
#include <limits>

#include "engine/core/Log.h"
#include "engine/json/JsonError.h"
#include "packages/services-sdk/Core/Utils/Storage.h"

namespace game::OrbexSdk::Core::UserProperties {

namespace {

// The stored JSON object; none when nothing is stored. Throws JsonError for another text.
std::optional<engine::JsonValue> ReadObject(const char* key) {
    const std::string text = Utils::Storage::GetString(key);
    if (text.empty()) {
        return std::nullopt;
    }
    engine::JsonValue value = engine::JsonValue::Parse(text);
    // Valid JSON of another kind, such as [1,2], takes the same error path as broken text, so the
    // getters iterate nothing but objects.
    if (!value.IsObject()) {
        throw engine::JsonError("not a JSON object");
    }
    return value;
}

}  // namespace

UserPropsStorage::UserPropsStorage() : _upUpdatesDispatcher(DEBOUNCE_MS), _ecUpdatesDispatcher(DEBOUNCE_MS) {}

UserPropertiesMap UserPropsStorage::GetUserProperties() const {
    UserPropertiesMap map;
    try {
        if (std::optional<engine::JsonValue> stored = ReadObject(USER_PROPERTIES_KEY)) {
            for (auto& [name, value] : stored->AsObject()) {
                map.insert_or_assign(name, std::move(value));
            }
        }
    } catch (const std::exception& e) {
        engine::Log::Error("UserPropsStorage can't read the stored user properties, starting empty: {0}",
                           e.what());
        map.clear();
    }
    return map;
}

EventCountersMap UserPropsStorage::GetEventsCounters() const {
    EventCountersMap map;
    try {
        if (std::optional<engine::JsonValue> stored = ReadObject(EVENT_COUNTERS_KEY)) {
            for (const auto& [name, value] : stored->AsObject()) {
                const std::int64_t count = value.AsInt();
                // The check comes before the narrowing cast, which would wrap without it:
                // 4294967297 would load as 1.
                if (count < std::numeric_limits<std::int32_t>::min() ||
                    count > std::numeric_limits<std::int32_t>::max()) {
                    throw engine::JsonError("the counter of " + name + " is out of range");
                }
                map.insert_or_assign(name, static_cast<std::int32_t>(count));
            }
        }
    } catch (const std::exception& e) {
        engine::Log::Error("UserPropsStorage can't read the stored event counters, starting empty: {0}",
                           e.what());
        // One bad counter also discards the good ones read before it: {"a":1,"b":1.5} gives an
        // empty map, not a map with a = 1.
        map.clear();
    }
    return map;
}

void UserPropsStorage::SaveUserProperties(std::shared_ptr<const UserPropertiesMap> map) {
    // The closure captures the map and no member of this class, so a save that still waits can run
    // after this object is gone.
    _upUpdatesDispatcher.Dispatch(Utils::DebounceDispatcher::MakeAction([map = std::move(map)] {
        engine::JsonValue object = engine::JsonValue::MakeObject();
        for (const auto& [name, value] : *map) {
            object.Append(name, value);
        }
        Utils::Storage::SetString(USER_PROPERTIES_KEY, object.Dump());
    }));
}

void UserPropsStorage::SaveEventsCounters(std::shared_ptr<const EventCountersMap> map) {
    _ecUpdatesDispatcher.Dispatch(Utils::DebounceDispatcher::MakeAction([map = std::move(map)] {
        engine::JsonValue object = engine::JsonValue::MakeObject();
        for (const auto& [name, count] : *map) {
            object.Append(name, engine::JsonValue(count));
        }
        Utils::Storage::SetString(EVENT_COUNTERS_KEY, object.Dump());
    }));
}

}  // namespace game::OrbexSdk::Core::UserProperties
