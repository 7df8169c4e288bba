/*
 * Converts one queued event to its stored JSON object and back, so that reading fails loudly on a
 * damaged record instead of yielding a half-filled event.
 */
#include "packages/services-sdk/Tallix/Data/EventData.h"

#include "engine/json/JsonError.h"

namespace game::OrbexSdk::Tallix::Data {

namespace {

// The reference points into json, so it must not outlive it.
const engine::JsonValue& Member(const engine::JsonValue& json, std::string_view name) {
    const engine::JsonValue* member = json.Find(name);
    if (!member) {
        throw engine::JsonError("missing member \"" + std::string(name) + "\"");
    }
    return *member;
}

}  // namespace

engine::JsonValue EventData::ToJson() const {
    engine::JsonValue json = engine::JsonValue::MakeObject();
    json.Append("Name", Name);
    json.Append("Params", Params);
    json.Append("Timestamp", Timestamp);
    return json;
}

EventData EventData::FromJson(const engine::JsonValue& json) {
    EventData data;
    data.Name = Member(json, "Name").AsString();
    // Params is optional when read: a missing or null member leaves the field at its default,
    // while a number or a text throws.
    const engine::JsonValue* params = json.Find("Params");
    if (params && !params->IsNull()) {
        params->AsObject();  // the kind check
        data.Params = *params;
    }
    data.Timestamp = Member(json, "Timestamp").AsInt();
    return data;
}

}  // namespace game::OrbexSdk::Tallix::Data
