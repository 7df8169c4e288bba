#pragma once

#include <string>
#include <string_view>

#include "engine/json/FieldVisitor.h"
#include "engine/json/TypedValue.h"

namespace engine {

// The encoding with embedded type names used by save packages: compact text in which every record
// and dictionary starts with "$type" and every list is {"$type": ..., "$values": [...]}; enum keys by
// name, enum values as numbers, date-times ISO 8601.
//
//     {"$type":"SaveContainer<List<Currency>>","Item":{"$type":"List<Currency>","$values":[
//         {"$type":"Currency","Type":0,"Amount":100},{"$type":"Currency","Type":1,"Amount":5}]}}
//
// Decoding needs no expected type: the value is rebuilt from "$type" through the TypeRegistry, which
// knows only the program's own stable names, so an unknown name is an error.
class TypeNamedJson {
public:
    // Throws JsonError for a NaN or infinite number (a package holding one keeps its last text).
    template <class T>
    static std::string Encode(const T& value) {
        return Encode(FieldTypeOf<T>(), &value);
    }
    static std::string Encode(const FieldType& type, const void* value);
    static std::string Encode(const TypedValue& value);

    // Throws JsonError for bad text, an unknown "$type", JSON that does not fit the named classes, an
    // enum number that its name table does not list or a NaN or infinite number.
    // The text "null" gives a null value.
    static TypedValue Decode(std::string_view text);
};

}  // namespace engine
