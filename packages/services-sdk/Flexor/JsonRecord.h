#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/json/JsonValue.h"

namespace game::OrbexSdk::Flexor {

// Strict reading of the records of the configuration document: a missing member or a value of another
// kind throws engine::JsonError naming the record and the member.
class JsonRecord {
public:
    JsonRecord(const engine::JsonValue& json, std::string_view recordName);

    const engine::JsonValue& Member(std::string_view name) const;
    std::int32_t Int32(std::string_view name) const;
    std::string Text(std::string_view name) const;
    std::string TextOrNull(std::string_view name) const;  // null gives ""
    bool Bool(std::string_view name) const;
    float Float(std::string_view name) const;
    float FloatOrNull(std::string_view name) const;  // null gives 0
    const engine::JsonValue::Array& Array(std::string_view name) const;

private:
    [[noreturn]] void Fail(std::string_view name, const std::string& problem) const;

    const engine::JsonValue& _json;
    std::string _recordName;
};

}  // namespace game::OrbexSdk::Flexor
