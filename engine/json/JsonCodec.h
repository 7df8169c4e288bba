#pragma once

#include <string>
#include <string_view>

#include "engine/json/FieldVisitor.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonValue.h"
#include "engine/json/JsonWriter.h"

namespace engine {

// Typed JSON without type names: records, lists, dictionaries and enums declared once through
// FieldTraits / `Fields`. See JsonReader for the decoding rules and JsonWriter for the encoding.
class JsonCodec {
public:
    // Decodes a whole text into a new T. Bad text or JSON that does not fit T throws JsonError naming
    // the type and the member. An empty (or all blank) text, like "null", gives T's default.
    template <class T>
    static T Decode(std::string_view text) {
        T value{};
        DecodeInto(text, value);
        return value;
    }
    // Decodes over `value`: members missing from the text keep their current values.
    template <class T>
    static void DecodeInto(std::string_view text, T& value) {
        if (IsBlank(text)) {
            return;
        }
        FromJson(JsonValue::Parse(text), value);
    }
    template <class T>
    static void FromJson(const JsonValue& json, T& value) {
        JsonReader().Read(json, FieldTypeOf<T>(), &value);
    }

    template <class T>
    static JsonValue ToJson(const T& value) {
        return JsonWriter().Write(FieldTypeOf<T>(), &value);
    }
    // Compact text, or indented by `indent` spaces per level.
    template <class T>
    static std::string Encode(const T& value, int indent = -1) {
        return ToJson(value).Dump(indent);
    }

    static bool IsBlank(std::string_view text);
};

}  // namespace engine
