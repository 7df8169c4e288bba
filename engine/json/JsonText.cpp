/*
 * Turns a JsonValue into plain text by switching on its kind: scalars are converted directly,
 * while arrays and objects go through JsonValue::Dump.
 */
#include "engine/json/JsonText.h"

#include "engine/json/JsonNumber.h"

namespace engine {

std::string JsonText(const JsonValue& value) {
    switch (value.GetKind()) {
        case JsonValue::Kind::Null:
            return {};
        case JsonValue::Kind::Bool:
            return value.AsBool() ? "True" : "False";
        case JsonValue::Kind::Int:
            return std::to_string(value.AsInt());
        case JsonValue::Kind::Float:
            return FormatJsonNumber(value.AsNumber());
        case JsonValue::Kind::String:
            return value.AsString();
        case JsonValue::Kind::Array:
        case JsonValue::Kind::Object:
            // Strings inside a container come out quoted and escaped, unlike a string passed in
            // directly.
            return value.Dump(2);
    }
    return {};
}

}  // namespace engine
