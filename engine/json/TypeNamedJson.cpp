#include "engine/json/TypeNamedJson.h"

#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"

namespace engine {

std::string TypeNamedJson::Encode(const FieldType& type, const void* value) {
    return JsonWriter(true).Write(type, value).Dump();
}

std::string TypeNamedJson::Encode(const TypedValue& value) {
    if (value.IsNull()) {
        return "null";
    }
    return Encode(*value.Type(), value.Value().get());
}

TypedValue TypeNamedJson::Decode(std::string_view text) {
    // Saves come from outside: an enum outside its name table is refused.
    auto [object, type] = JsonReader(true, false, true).Build(JsonValue::Parse(text));
    return TypedValue(std::move(object), type);
}

}  // namespace engine
