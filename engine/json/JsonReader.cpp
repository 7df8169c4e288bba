/*
 * Walks a JSON tree and a tree of FieldTypes side by side and writes the values through untyped
 * pointers. Read starts from a type the caller knows, Build from the one named by "$type"; both
 * enter ReadValue, which switches on the field kind and recurses through the readers for records,
 * lists, maps and pointers. On the way down _path gains a step for a member, index or key and
 * loses it on the way back, so Fail can name the place at any depth. This state lives in the
 * reader, so one reader can serve only one read at a time.
 */
#include "engine/json/JsonReader.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Text.h"
#include "engine/json/FieldVisitor.h"
#include "engine/json/JsonError.h"
#include "engine/json/TypeRegistry.h"

namespace engine {
namespace {

constexpr std::string_view TYPE_MEMBER = "$type";
constexpr std::string_view VALUES_MEMBER = "$values";

// The "$type" of an object that starts with one.
const std::string* TypeNameOf(const JsonValue& json) {
    if (!json.IsObject() || json.AsObject().empty()) {
        return nullptr;
    }
    // Only the first member counts; a "$type" further back gives no type name. The returned
    // pointer refers into the JSON value and is valid only as long as that is.
    const auto& first = json.AsObject().front();
    if (first.first != TYPE_MEMBER || !first.second.IsString()) {
        return nullptr;
    }
    return &first.second.AsString();
}

// Describes a value for an error message, such as "an integer (3)". Text longer than 40 bytes is
// cut to 37 plus three dots. Null shows its kind alone.
std::string Found(const JsonValue& json) {
    std::string text = json.Dump();
    if (text.size() > 40) {
        text = text.substr(0, 37) + "...";
    }
    std::string kind(JsonValue::KindName(json.GetKind()));
    return json.IsNull() ? kind : kind + " (" + text + ")";
}

std::string Expected(std::string_view what, const JsonValue& json) {
    return "expected " + std::string(what) + ", found " + Found(json);
}

// The whole text must be the number: "12" passes, while "12a", " 12" and "+12" are refused. A
// number too large for 64 bits sets ec and is refused too.
bool ParseInteger(std::string_view text, std::int64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Takes the three names that AppendJsonNumber writes for non-finite values, so they can be read
// back. Other text must be consumed whole by from_chars.
bool ParseDouble(std::string_view text, double& out) {
    if (text == "NaN") {
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (text == "Infinity") {
        out = std::numeric_limits<double>::infinity();
        return true;
    }
    if (text == "-Infinity") {
        out = -std::numeric_limits<double>::infinity();
        return true;
    }
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Without a name table there is nothing to check against, so any number passes.
bool IsListed(const EnumFieldType& type, std::int64_t number) {
    return type.Entries().empty() || type.NameOf(number).has_value();
}

// A dictionary key of an enum with a name table: its name, or the number of a listed value.
bool IsListedKey(const EnumFieldType& type, std::string_view text) {
    std::int64_t number = 0;
    return type.Entries().empty() || type.ValueOf(text).has_value() ||
           (ParseInteger(text, number) && type.NameOf(number).has_value());
}

}  // namespace

// Keeps one step on the path while it lives. The destructor also runs when an exception unwinds,
// so the path is balanced after a failure; Fail has built its message by then. A copy would pop a
// step it did not push.
struct JsonReader::StepGuard {
    std::vector<Step>& path;
    explicit StepGuard(std::vector<Step>& p, Step step) : path(p) { path.push_back(std::move(step)); }
    ~StepGuard() { path.pop_back(); }
    StepGuard(const StepGuard&) = delete;
    StepGuard& operator=(const StepGuard&) = delete;
};

// Receives the fields of one record from VisitFields and fills those that the JSON object has. It
// holds references, so it must not outlive the ReadRecord call that makes it. _used runs parallel
// to the object's members.
class JsonReader::RecordFields final : public FieldVisitor {
public:
    RecordFields(JsonReader& reader, const JsonValue& object, const FieldType& record)
        : _reader(reader), _object(object), _record(record) {}

    void Visit(std::string_view name, const FieldType& type, void* value) override {
        const JsonValue* member = nullptr;
        if (_reader._exactKeys) {
            const auto& members = _object.AsObject();
            // Stops at the first match, so a second member of the same name would stay unmarked
            // and be reported by ListUnknown. The resize takes effect on the first hit and keeps
            // earlier marks after that.
            for (std::size_t i = 0; i < members.size(); ++i) {
                if (members[i].first == name) {
                    member = &members[i].second;
                    _used.resize(members.size(), false);
                    _used[i] = true;
                    break;
                }
            }
        } else {
            member = _object.FindCaseInsensitive(name);
        }
        // Leaves the field untouched, which is how defaults survive a missing member.
        if (member == nullptr) {
            return;
        }
        Step step;
        step.record = &_record;
        step.member = name;
        StepGuard guard(_reader._path, std::move(step));
        _reader.ReadValue(*member, type, value);
    }

    // With exact keys, records the members that no field took.
    void ListUnknown() {
        if (!_reader._exactKeys) {
            return;
        }
        const auto& members = _object.AsObject();
        // Needed here as well, since _used is still empty if no field matched.
        _used.resize(members.size(), false);
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (!_used[i] && members[i].first != TYPE_MEMBER) {
                Step step;
                step.record = &_record;
                step.member = members[i].first;
                StepGuard guard(_reader._path, std::move(step));
                // Path is called while the guard holds the step, so it ends in the unknown member,
                // as in TVSetup.Volume. Those of nested records were added during the visit and
                // come before these.
                _reader._unknown.push_back(_reader.Path());
            }
        }
    }

private:
    JsonReader& _reader;
    const JsonValue& _object;
    const FieldType& _record;
    std::vector<bool> _used;
};

// The pointer carries no type to check, so value must point to a constructed object of the type
// described. Fields missing from the JSON keep what it already holds.
void JsonReader::Read(const JsonValue& json, const FieldType& type, void* value) {
    _root = &type;
    _path.clear();
    _unknown.clear();
    ReadValue(json, type, value);
}

std::pair<std::shared_ptr<void>, const FieldType*> JsonReader::Build(const JsonValue& json) {
    // The type is unknown until "$type" is resolved, so the root stays null and Path has no
    // leading name until then.
    _root = nullptr;
    _path.clear();
    if (json.IsNull()) {
        return {nullptr, nullptr};
    }
    const std::string* name = TypeNameOf(json);
    if (name == nullptr) {
        Fail(Expected("an object starting with \"$type\"", json));
    }
    const FieldType* type = TypeRegistry::FindByName(*name);
    if (type == nullptr) {
        Fail("unknown \"$type\" \"" + *name + "\"");
    }
    // The shared pointer owns the object from here, so if ReadValue throws, the half-read object
    // is released.
    std::shared_ptr<void> object = type->Create();
    if (object == nullptr) {
        Fail("\"$type\" \"" + *name + "\" names a class that cannot be created");
    }
    _root = type;
    ReadValue(json, *type, object.get());
    return {std::move(object), type};
}

void JsonReader::ReadObjectRef(const JsonValue& json, const ObjectRefFieldType& type, void* value) {
    if (json.IsNull()) {
        type.Clear(value);
        return;
    }
    Fail("references to scene objects are only read by templates");
}

// The kind decides which FieldType class the casts below assume, so Kind() must agree with the
// real class. Fail does not return, so branches that call it need no exit.
void JsonReader::ReadValue(const JsonValue& json, const FieldType& type, void* value) {
    switch (type.Kind()) {
        case FieldKind::Bool: {
            if (json.IsBool()) {
                BoolFieldType::Of(value) = json.AsBool();
            } else if (json.IsString() && EqualsIgnoreCaseAscii(json.AsString(), "true")) {
                BoolFieldType::Of(value) = true;
            } else if (json.IsString() && EqualsIgnoreCaseAscii(json.AsString(), "false")) {
                BoolFieldType::Of(value) = false;
            } else {
                Fail(Expected("a boolean", json));
            }
            return;
        }
        case FieldKind::Int: {
            std::int64_t number = 0;
            if (json.IsInt()) {
                number = json.AsInt();
            } else if (json.IsFloat()) {
                double d = json.AsNumber();
                // A float passes if it has no fraction: 2.0 does, 2.5 does not. The bounds are
                // -2^63 and 2^63, the upper one excluded because it does not fit in int64_t;
                // casting a value outside that range is undefined behaviour.
                if (!(std::isfinite(d) && d == std::trunc(d) && d >= -9.2233720368547758e18 &&
                      d < 9.2233720368547758e18)) {
                    Fail(Expected("an integer", json));
                }
                number = static_cast<std::int64_t>(d);
            } else if (!(json.IsString() && ParseInteger(json.AsString(), number))) {
                Fail(Expected("an integer", json));
            }
            // Set checks the field's own width: 3000000000 fits in number but not in an Int32.
            if (!static_cast<const IntFieldType&>(type).Set(value, number)) {
                Fail(std::to_string(number) + " is out of the range of " + type.Name());
            }
            return;
        }
        case FieldKind::Float: {
            double number = 0;
            if (json.IsNumber()) {
                number = json.AsNumber();
            } else if (!(json.IsString() && ParseDouble(json.AsString(), number))) {
                Fail(Expected("a number", json));
            }
            // Checked after parsing, so the texts "NaN" and "Infinity" are refused along with
            // non-finite numbers.
            if (_finiteOnly && !std::isfinite(number)) {
                Fail(Expected("a finite number", json));
            }
            if (!static_cast<const FloatFieldType&>(type).Set(value, number)) {
                Fail(json.Dump() + " is out of the range of " + type.Name());
            }
            return;
        }
        case FieldKind::String: {
            if (json.IsString()) {
                StringFieldType::Of(value) = json.AsString();
            } else if (json.IsNull()) {
                StringFieldType::Of(value).clear();
            } else if (json.IsNumber() || json.IsBool()) {
                StringFieldType::Of(value) = json.Dump();
            } else {
                Fail(Expected("a string", json));
            }
            return;
        }
        case FieldKind::Enum: {
            const auto& enumType = static_cast<const EnumFieldType&>(type);
            std::int64_t number = 0;
            if (json.IsInt()) {
                number = json.AsInt();
            } else if (json.IsArray() && enumType.IsFlags()) {
                ReadFlags(json, enumType, value);
                return;
            } else if (json.IsString()) {
                // The name is tried before the digits, so "1" is read as a number only if no entry
                // has that name. A float is refused even when it is whole, unlike for an Int
                // field.
                if (auto named = enumType.ValueOf(json.AsString())) {
                    number = *named;
                } else if (!ParseInteger(json.AsString(), number)) {
                    Fail("unknown name \"" + json.AsString() + "\" of " + type.Name());
                }
            } else {
                Fail(Expected("a number or a name of " + type.Name(), json));
            }
            if (_listedEnumsOnly && !IsListed(enumType, number)) {
                Fail(std::to_string(number) + " is not a value of " + type.Name());
            }
            if (!enumType.Set(value, number)) {
                Fail(std::to_string(number) + " is out of the range of " + type.Name());
            }
            return;
        }
        case FieldKind::DateTime: {
            if (!json.IsString()) {
                Fail(Expected("an ISO 8601 date-time", json));
            }
            if (!static_cast<const DateTimeFieldType&>(type).Parse(value, json.AsString())) {
                Fail("\"" + json.AsString() + "\" is not an ISO 8601 date-time");
            }
            return;
        }
        case FieldKind::Record:
            ReadRecord(json, static_cast<const RecordFieldType&>(type), value);
            return;
        case FieldKind::List:
            ReadList(json, static_cast<const ListFieldType&>(type), value);
            return;
        case FieldKind::Map:
            ReadMap(json, static_cast<const MapFieldType&>(type), value);
            return;
        case FieldKind::Optional: {
            const auto& optional = static_cast<const OptionalFieldType&>(type);
            if (json.IsNull()) {
                optional.Reset(value);
            } else {
                // Emplace comes first because the inner value must exist before it can be read
                // into. Null is handled above and does not reach the inner type.
                ReadValue(json, optional.Inner(), optional.Emplace(value));
            }
            return;
        }
        case FieldKind::Pointer:
            ReadPointer(json, static_cast<const PointerFieldType&>(type), value);
            return;
        case FieldKind::Custom: {
            // A custom reader does not know the path, so its exceptions are turned into a
            // JsonError that includes it.
            try {
                static_cast<const CustomFieldType&>(type).Read(json, value);
            } catch (const std::exception& error) {
                Fail(error.what());
            }
            return;
        }
        case FieldKind::ObjectRef:
            ReadObjectRef(json, static_cast<const ObjectRefFieldType&>(type), value);
            return;
    }
}

void JsonReader::ReadFlags(const JsonValue& json, const EnumFieldType& type, void* value) {
    // Starting at 0 makes an empty list clear the earlier bits. With Y = 2, ["Y", 4] gives 2 | 4 =
    // 6, but digits given as text are not parsed here. The value is set after the last item, so a
    // bad item leaves it as it was.
    std::int64_t bits = 0;
    for (const JsonValue& item : json.AsArray()) {
        if (item.IsInt()) {
            bits |= item.AsInt();
        } else if (!item.IsString()) {
            Fail(Expected("a name or a number of " + type.Name(), item));
        } else if (auto named = type.ValueOf(item.AsString())) {
            bits |= *named;
        } else {
            Fail("unknown name \"" + item.AsString() + "\" of " + type.Name());
        }
    }
    if (!type.Set(value, bits)) {
        Fail(std::to_string(bits) + " is out of the range of " + type.Name());
    }
}

void JsonReader::CheckTypeName(const JsonValue& json, const FieldType& type) const {
    if (!_typeNames) {
        return;
    }
    const std::string* name = TypeNameOf(json);
    // A missing "$type" passes, as the type is already known. The names must be equal, so a
    // derived class is refused here; ReadPointer switches to the derived type before it reads the
    // object.
    if (name != nullptr && *name != type.Name()) {
        Fail("\"$type\" \"" + *name + "\" where a " + type.Name() + " belongs");
    }
}

void JsonReader::ReadRecord(const JsonValue& json, const RecordFieldType& type, void* value) {
    // Null leaves the record as it is, whereas it empties a list or a map.
    if (json.IsNull()) {
        return;
    }
    if (!json.IsObject()) {
        Fail(Expected("an object", json));
    }
    CheckTypeName(json, type);
    RecordFields fields(*this, json, type);
    type.VisitFields(value, fields);
    // Must follow the visit, since members are marked as taken only while the fields are visited.
    fields.ListUnknown();
}

void JsonReader::ReadList(const JsonValue& json, const ListFieldType& type, void* value) {
    // Cleared before anything is checked, so a failure further down leaves the list empty or
    // partly filled.
    type.Clear(value);
    if (json.IsNull()) {
        return;
    }
    const JsonValue* items = &json;
    if (_typeNames && json.IsObject()) {
        CheckTypeName(json, type);
        items = json.Find(VALUES_MEMBER);
        if (items == nullptr) {
            Fail(Expected("a list (an object with \"$values\")", json));
        }
    }
    if (!items->IsArray()) {
        Fail(Expected("an array", *items));
    }
    const auto& array = items->AsArray();
    type.Reserve(value, array.size());
    const FieldType& element = type.Element();
    for (std::size_t i = 0; i < array.size(); ++i) {
        Step step;
        step.kind = Step::Kind::Index;
        step.index = i;
        StepGuard guard(_path, std::move(step));
        // The pointer from Append is used up before the next Append, which could move the elements
        // of a growing list.
        ReadValue(array[i], element, type.Append(value));
    }
}

void JsonReader::ReadMap(const JsonValue& json, const MapFieldType& type, void* value) {
    type.Clear(value);
    if (json.IsNull()) {
        return;
    }
    if (!json.IsObject()) {
        Fail(Expected("an object", json));
    }
    CheckTypeName(json, type);
    const auto& members = json.AsObject();
    // TypeNameOf recognises "$type" only as the first member, so starting at 1 skips exactly that
    // one. With type names off, "$type" is an ordinary key.
    std::size_t first = _typeNames && TypeNameOf(json) != nullptr ? 1 : 0;
    for (std::size_t i = first; i < members.size(); ++i) {
        Step step;
        step.kind = Step::Kind::Key;
        step.member = members[i].first;
        StepGuard guard(_path, std::move(step));
        // Comes before Insert, so a refused key adds no entry.
        if (_listedEnumsOnly && type.Key().Kind() == FieldKind::Enum &&
            !IsListedKey(static_cast<const EnumFieldType&>(type.Key()), members[i].first)) {
            Fail("key \"" + members[i].first + "\" is not a value of " + type.Key().Name());
        }
        void* slot = nullptr;
        // Insert knows the key but not the path; Fail puts it in front, as in
        // RewardServiceSetup.Scale["Gold"].
        try {
            slot = type.Insert(value, members[i].first);
        } catch (const JsonError& error) {
            Fail(error.what());
        }
        ReadValue(members[i].second, type.Value(), slot);
    }
}

void JsonReader::ReadPointer(const JsonValue& json, const PointerFieldType& type, void* value) {
    if (json.IsNull()) {
        type.Reset(value);
        return;
    }
    const FieldType* actual = &type.Pointee();
    if (_typeNames) {
        if (const std::string* name = TypeNameOf(json); name != nullptr && *name != actual->Name()) {
            const FieldType* named = TypeRegistry::FindByName(*name);
            if (named == nullptr) {
                Fail("unknown \"$type\" \"" + *name + "\"");
            }
            // Checked before Create, so a class unrelated to the pointee is not built just because
            // the JSON names it.
            if (TypeRegistry::FindUpcast(*named, *actual) == nullptr) {
                Fail("\"$type\" \"" + *name + "\" is not a kind of " + actual->Name());
            }
            actual = named;
        }
    }
    std::shared_ptr<void> object = actual->Create();
    if (object == nullptr) {
        Fail(actual->Name() + " cannot be created; the value needs a \"$type\" naming a registered class");
    }
    ReadValue(json, *actual, object.get());
    // Assigned only once the object has been read, so a failed read leaves the old pointer in
    // place. The actual type goes along because a void pointer does not tell which derived class
    // it holds.
    if (!type.Assign(value, object, *actual)) {
        Fail(actual->Name() + " is not a kind of " + type.Pointee().Name());
    }
}

std::string JsonReader::Path() const {
    std::string path = _root != nullptr ? _root->Name() : std::string();
    for (const Step& step : _path) {
        switch (step.kind) {
            case Step::Kind::Member:
                path += '.';
                path += step.member;
                break;
            case Step::Kind::Index:
                path += '[';
                path += std::to_string(step.index);
                path += ']';
                break;
            case Step::Kind::Key:
                path += "[\"";
                path += step.member;
                path += "\"]";
                break;
        }
    }
    return path;
}

void JsonReader::Fail(std::string_view problem) const {
    std::string message = "cannot decode " + Path();
    // Finds the innermost member and names its record unless the path makes it plain. In
    // RewardServiceSetup.Drops[1].Type that is Type of RewardDrop, so it is added; in
    // TVSetup.StandMode the single member belongs to the root and nothing is. The std::next test
    // covers a root type nested within itself, where the record equals the root but the member is
    // not the first step.
    for (auto it = _path.rbegin(); it != _path.rend(); ++it) {
        if (it->kind == Step::Kind::Member) {
            if (it->record != _root || std::next(it) != _path.rend()) {
                message += " (member " + std::string(it->member) + " of " + it->record->Name() + ")";
            }
            break;
        }
    }
    message += ": ";
    message += problem;
    throw JsonError(message);
}

}  // namespace engine
