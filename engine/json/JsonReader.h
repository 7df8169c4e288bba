#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/FieldType.h"
#include "engine/json/JsonValue.h"

namespace engine {

// Reads JSON into values described by FieldTypes.
//
// Records take their fields from members matched case-insensitively (an exact match first), or exactly
// with `exactKeys` (editor data: templates and configuration assets); unknown members are ignored and
// listed in UnknownMembers() when keys are exact; a missing member keeps the field's current value.
// Enums come as their number or their exact name, flag enums (with an operator|) also as a list of
// names and numbers; numbers and booleans may also come as text. With type names on, "$type" is
// checked where the type is known and builds the value where it is not (pointers to polymorphic
// classes, the root of Build), and lists may come as {"$type", "$values"}. Only registered names build
// anything. Every failure throws JsonError naming the type and the member path.
class JsonReader {
public:
    // `exactKeys`: member names match exactly and unknown members are collected (editor data);
    // otherwise they match case-insensitively. `listedEnumsOnly`: an enum with a name table takes only
    // the numbers it lists (stored data from outside); otherwise any number of its type (flags, editor data).
    // `finiteOnly`: a NaN or infinite number is refused (stored or served data).
    explicit JsonReader(bool typeNames = false, bool exactKeys = false, bool listedEnumsOnly = false,
                        bool finiteOnly = false)
        : _typeNames(typeNames),
          _exactKeys(exactKeys),
          _listedEnumsOnly(listedEnumsOnly),
          _finiteOnly(finiteOnly) {}
    virtual ~JsonReader() = default;

    void Read(const JsonValue& json, const FieldType& type, void* value);
    // Builds the value that the document's "$type" names. JSON null gives {nullptr, nullptr}.
    std::pair<std::shared_ptr<void>, const FieldType*> Build(const JsonValue& json);
    // With exact keys: the members of the last Read that no field took, as paths ("Drops[2].Typo").
    const std::vector<std::string>& UnknownMembers() const { return _unknown; }

protected:
    // Templates fill references; other readers refuse them.
    virtual void ReadObjectRef(const JsonValue& json, const ObjectRefFieldType& type, void* value);

    void ReadValue(const JsonValue& json, const FieldType& type, void* value);
    [[noreturn]] void Fail(std::string_view problem) const;
    // The member path of the value being read: "Drops[2].Type".
    std::string Path() const;

private:
    class RecordFields;
    struct Step {
        const FieldType* record = nullptr;  // member steps: the record that has the member
        std::string_view member;
        std::size_t index = 0;
        enum class Kind { Member, Index, Key } kind = Kind::Member;
    };
    struct StepGuard;

    void ReadRecord(const JsonValue& json, const RecordFieldType& type, void* value);
    void ReadList(const JsonValue& json, const ListFieldType& type, void* value);
    void ReadMap(const JsonValue& json, const MapFieldType& type, void* value);
    void ReadPointer(const JsonValue& json, const PointerFieldType& type, void* value);
    void CheckTypeName(const JsonValue& json, const FieldType& type) const;
    void ReadFlags(const JsonValue& json, const EnumFieldType& type, void* value);

    bool _typeNames;
    bool _exactKeys;
    bool _listedEnumsOnly;
    bool _finiteOnly;
    std::vector<std::string> _unknown;
    const FieldType* _root = nullptr;
    std::vector<Step> _path;
};

}  // namespace engine
