#pragma once

#include <cstdint>
#include <string>

#include "engine/json/JsonValue.h"

namespace game::OrbexSdk::Tallix::Data {

// One queued event: its name, its parameters (a JSON object, or null when it has none) and the Unix time
// in milliseconds when it was tracked.
struct EventData {
    std::string Name;
    engine::JsonValue Params;
    std::int64_t Timestamp = 0;

    // {"Name", "Params", "Timestamp"}, the stored form.
    engine::JsonValue ToJson() const;
    // Throws engine::JsonError when a member is missing or of another kind.
    static EventData FromJson(const engine::JsonValue& json);
};

}  // namespace game::OrbexSdk::Tallix::Data
