#pragma once

#include <string>

#include "engine/json/JsonValue.h"

namespace game::OrbexSdk::Tallix::Data {

// One queued change of a user property.
struct UserPropData {
    std::string Name;
    engine::JsonValue Value;

    // {"Name", "Value"}, the stored form.
    engine::JsonValue ToJson() const;
    // Throws engine::JsonError when "Name" is missing or not a text.
    static UserPropData FromJson(const engine::JsonValue& json);
};

}  // namespace game::OrbexSdk::Tallix::Data
