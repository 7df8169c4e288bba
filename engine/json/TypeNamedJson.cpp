#include "engine/json/TypeNamedJson.h"

#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"

namespace engine {

std::string TypeNamedJson::Encode(const FieldType& type, const void* value) {
    // Saves hold finite numbers only: a NaN written once would read back into every later session.
    return JsonWriter(true, true).Write(type, value).Dump();
}

std::string TypeNamedJson::Encode(const TypedValue& value) {
    if (value.IsNull()) {
        return "null";
    }
    return Encode(*value.Type(), value.Value().get());
}

TypedValue TypeNamedJson::Decode(std::string_view text) {
    // Saves come from outside: an enum outside its name table and a non-finite number are refused.
    auto [object, type] = JsonReader(true, false, true, true).Build(JsonValue::Parse(text));
    return TypedValue(std::move(object), type);
}

}  // namespace engine
