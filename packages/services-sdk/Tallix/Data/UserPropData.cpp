/*
 * Converts one queued user property change to its stored JSON object and back, requiring the name
 * but not the value.
 */
#include "packages/services-sdk/Tallix/Data/UserPropData.h"

#include "engine/json/JsonError.h"

namespace game::OrbexSdk::Tallix::Data {

engine::JsonValue UserPropData::ToJson() const {
    engine::JsonValue json = engine::JsonValue::MakeObject();
    json.Append("Name", Name);
    json.Append("Value", Value);
    return json;
}

UserPropData UserPropData::FromJson(const engine::JsonValue& json) {
    const engine::JsonValue* name = json.Find("Name");
    if (!name) {
        throw engine::JsonError("missing member \"Name\"");
    }
    UserPropData data;
    data.Name = name->AsString();
    // Value may be of any JSON kind and is copied unchecked; without the member the field keeps
    // its default.
    if (const engine::JsonValue* value = json.Find("Value")) {
        data.Value = *value;
    }
    return data;
}

}  // namespace game::OrbexSdk::Tallix::Data
