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
    // Where a text comes from. Data served or stored from outside (remote values) refuses a NaN or
    // infinite number and an enum number outside its name table as well.
    enum class Origin { Editor, Outside };

    // Decodes a whole text into a new T. Bad text or JSON that does not fit T throws JsonError naming
    // the type and the member. An empty (or all blank) text, like "null", gives T's default.
    template <class T>
    static T Decode(std::string_view text, Origin origin = Origin::Editor) {
        T value{};
        DecodeInto(text, value, origin);
        return value;
    }
    // Decodes over `value`: members missing from the text keep their current values.
    template <class T>
    static void DecodeInto(std::string_view text, T& value, Origin origin = Origin::Editor) {
        if (IsBlank(text)) {
            return;
        }
        FromJson(JsonValue::Parse(text), value, origin);
    }
    template <class T>
    static void FromJson(const JsonValue& json, T& value, Origin origin = Origin::Editor) {
        const bool outside = origin == Origin::Outside;
        JsonReader(false, false, outside, outside).Read(json, FieldTypeOf<T>(), &value);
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
