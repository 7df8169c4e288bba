/*
 * Reads typed members out of one JSON object and throws a JsonError at the first that does not
 * fit. The typed readers go through Member for the lookup, check the kind, and report through
 * Fail, so messages share one form. No value is converted from another kind: the text "1" is not a
 * number here.
 */
#include "packages/services-sdk/Flexor/JsonRecord.h"

#include <cmath>
#include <limits>

#include "engine/json/JsonError.h"

namespace game::OrbexSdk::Flexor {

// Only a reference to the JSON value is kept, so it must outlive the record; the name is copied.
// Refusing anything but an object here lets later lookups rely on it.
JsonRecord::JsonRecord(const engine::JsonValue& json, std::string_view recordName)
    : _json(json), _recordName(recordName) {
    if (!json.IsObject()) {
        throw engine::JsonError(_recordName + " record: expected an object, found " +
                                std::string(engine::JsonValue::KindName(json.GetKind())));
    }
}

void JsonRecord::Fail(std::string_view name, const std::string& problem) const {
    throw engine::JsonError(_recordName + " record, member \"" + std::string(name) + "\": " + problem);
}

const engine::JsonValue& JsonRecord::Member(std::string_view name) const {
    const engine::JsonValue* member = _json.Find(name);
    if (!member) {
        Fail(name, "missing");
    }
    return *member;
}

std::int32_t JsonRecord::Int32(std::string_view name) const {
    const engine::JsonValue& member = Member(name);
    if (!member.IsInt()) {
        Fail(name, "expected a whole number");
    }
    const std::int64_t value = member.AsInt();
    // Checked before the cast, which would otherwise change the value silently: 2147483648 is
    // refused rather than becoming negative.
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        Fail(name, "out of the 32-bit range");
    }
    return static_cast<std::int32_t>(value);
}

std::string JsonRecord::Text(std::string_view name) const {
    const engine::JsonValue& member = Member(name);
    if (!member.IsString()) {
        Fail(name, "expected a text");
    }
    return member.AsString();
}

std::string JsonRecord::TextOrNull(std::string_view name) const {
    const engine::JsonValue& member = Member(name);
    // Null and "" become the same result, but an absent member still throws.
    if (member.IsNull()) {
        return {};
    }
    if (!member.IsString()) {
        Fail(name, "expected a text or null");
    }
    return member.AsString();
}

bool JsonRecord::Bool(std::string_view name) const {
    const engine::JsonValue& member = Member(name);
    if (!member.IsBool()) {
        Fail(name, "expected true or false");
    }
    return member.AsBool();
}

float JsonRecord::Float(std::string_view name) const {
    const engine::JsonValue& member = Member(name);
    if (!member.IsNumber()) {
        Fail(name, "expected a number");
    }
    const double value = member.AsNumber();
    // Checked as a double, because converting one beyond the float range is undefined: 1e39 is
    // refused. Digits beyond float precision are lost without an error.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        Fail(name, "out of the 32-bit float range");
    }
    return static_cast<float>(value);
}

float JsonRecord::FloatOrNull(std::string_view name) const {
    // Only null gives 0; an absent member throws in Member.
    return Member(name).IsNull() ? 0.0f : Float(name);
}

const engine::JsonValue::Array& JsonRecord::Array(std::string_view name) const {
    const engine::JsonValue& member = Member(name);
    if (!member.IsArray()) {
        Fail(name, "expected an array");
    }
    // Returns a reference into the JSON value, valid only as long as that value is.
    return member.AsArray();
}

}  // namespace game::OrbexSdk::Flexor
