#pragma once

#include "engine/json/FieldType.h"
#include "engine/json/JsonValue.h"

namespace engine {

// Writes values described by FieldTypes as JSON. Records are objects of their fields in declaration
// order; a value held by pointer is written as its own class. Enums are numbers, date-times ISO 8601
// text, floats the shortest text that reads back the same ("NaN", "Infinity" and "-Infinity" as
// texts); dictionary keys are texts, enum keys by name.
//
// With type names on, every record and dictionary starts with "$type" and every list is
// {"$type": ..., "$values": [...]}; a type without a stable name then throws JsonError.
class JsonWriter {
public:
    // `finiteOnly`: a NaN or infinite number throws JsonError instead of being written (saves).
    explicit JsonWriter(bool typeNames = false, bool finiteOnly = false)
        : _typeNames(typeNames), _finiteOnly(finiteOnly) {}

    JsonValue Write(const FieldType& type, const void* value);

private:
    void WriteInto(JsonValue& out, const FieldType& type, const void* value);
    void WriteRecord(JsonValue& out, const RecordFieldType& type, const void* value);
    void AddTypeName(JsonValue& out, const FieldType& type);

    bool _typeNames;
    bool _finiteOnly;
};

}  // namespace engine
