/*
 * Encodes C++ values as a JsonValue tree, guided by FieldType descriptions at run time. Write
 * starts WriteInto on an empty value, and WriteInto switches on the field kind and fills the slot
 * it is given. Records go through WriteRecord, whose RecordWriter calls back into WriteInto for
 * each visited field; lists, maps, optionals and pointers recurse in the same way. The members
 * _typeNames and _finiteOnly apply throughout the recursion. A value that cannot be encoded throws
 * JsonError, and the partial tree is lost with it.
 */
#include "engine/json/JsonWriter.h"

#include <cmath>

#include "engine/json/FieldVisitor.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonNumber.h"

namespace engine {
namespace {

// Receives the fields of one record and adds each to its object. It knows the writer only as a
// void pointer plus a function, and holds a reference to the output, so it must not outlive the
// WriteRecord call that creates it.
class RecordWriter final : public FieldVisitor {
public:
    using WriteFn = void (*)(void* writer, JsonValue& out, const FieldType& type, const void* value);
    RecordWriter(JsonValue& out, void* writer, WriteFn write) : _out(out), _writer(writer), _write(write) {}

    void Visit(std::string_view name, const FieldType& type, void* value) override {
        // The member is added as null first and then filled in place. The slot stays put
        // meanwhile, because writing the field changes only the slot and what is below it.
        _out.Append(std::string(name), JsonValue());
        _write(_writer, _out.AsObject().back().second, type, value);
    }

private:
    JsonValue& _out;
    void* _writer;
    WriteFn _write;
};

}  // namespace

JsonValue JsonWriter::Write(const FieldType& type, const void* value) {
    JsonValue out;
    WriteInto(out, type, value);
    return out;
}

// Expects an object that is still empty, as its callers have just created, so "$type" becomes the
// first member.
void JsonWriter::AddTypeName(JsonValue& out, const FieldType& type) {
    if (!type.IsStable()) {
        throw JsonError("cannot encode " + type.Name() +
                        " with type names: it has no declared stable name (ENGINE_TYPE_NAME)");
    }
    out.Append("$type", JsonValue(type.Name()));
}

void JsonWriter::WriteRecord(JsonValue& out, const RecordFieldType& type, const void* value) {
    out = JsonValue::MakeObject();
    if (_typeNames) {
        AddTypeName(out, type);
    }
    // The lambda captures nothing, which lets it convert to a plain function pointer; the writer
    // travels separately as the void pointer and is cast back inside.
    RecordWriter fields(out, this,
                        [](void* writer, JsonValue& slot, const FieldType& fieldType, const void* field) {
                            static_cast<JsonWriter*>(writer)->WriteInto(slot, fieldType, field);
                        });
    // Fields() is not const; the writer only reads through it.
    type.VisitFields(const_cast<void*>(value), fields);
}

void JsonWriter::WriteInto(JsonValue& out, const FieldType& type, const void* value) {
    switch (type.Kind()) {
        case FieldKind::Bool:
            out = JsonValue(BoolFieldType::Of(value));
            return;
        case FieldKind::Int:
            out = JsonValue(static_cast<long long>(static_cast<const IntFieldType&>(type).Get(value)));
            return;
        case FieldKind::Float: {
            double number = static_cast<const FloatFieldType&>(type).Get(value);
            if (_finiteOnly && !std::isfinite(number)) {
                throw JsonError("cannot encode " + type.Name() + " " + FormatJsonNumber(number) +
                                ": only finite numbers are saved");
            }
            // Without the finite-only rule, NaN and infinities are stored as strings, since a
            // float would be dumped as null and the difference between them lost.
            out = std::isfinite(number) ? JsonValue(number) : JsonValue(FormatJsonNumber(number));
            return;
        }
        case FieldKind::String:
            out = JsonValue(StringFieldType::Of(value));
            return;
        case FieldKind::Enum:
            // Enums are stored by number, not by name.
            out = JsonValue(static_cast<long long>(static_cast<const EnumFieldType&>(type).Get(value)));
            return;
        case FieldKind::DateTime:
            out = JsonValue(static_cast<const DateTimeFieldType&>(type).Format(value));
            return;
        case FieldKind::Record:
            WriteRecord(out, static_cast<const RecordFieldType&>(type), value);
            return;
        case FieldKind::List: {
            const auto& list = static_cast<const ListFieldType&>(type);
            JsonValue::Array items;
            std::size_t size = list.Size(value);
            // Sized once up front, so each element is written straight into its final slot.
            items.resize(size);
            for (std::size_t i = 0; i < size; ++i) {
                WriteInto(items[i], list.Element(), list.At(value, i));
            }
            if (_typeNames) {
                // An array cannot carry a member, so with type names the list is wrapped as
                // {"$type": ..., "$values": [...]}.
                out = JsonValue::MakeObject();
                AddTypeName(out, type);
                out.Append("$values", JsonValue(std::move(items)));
            } else {
                out = JsonValue(std::move(items));
            }
            return;
        }
        case FieldKind::Map: {
            const auto& map = static_cast<const MapFieldType&>(type);
            out = JsonValue::MakeObject();
            if (_typeNames) {
                AddTypeName(out, type);
            }
            // Size() counts the "$type" member if present: three entries with type names reserve
            // room for 1 + 3 = 4.
            out.AsObject().reserve(out.Size() + map.Size(value));
            map.ForEach(value, [&](std::string key, const void* entry) {
                // Without type names "$type" is an ordinary key and is written like the others.
                if (_typeNames && key == "$type") {
                    throw JsonError(
                        "cannot encode " + type.Name() +
                        " with type names: it has the key \"$type\", which would read as its class");
                }
                out.Append(std::move(key), JsonValue());
                WriteInto(out.AsObject().back().second, map.Value(), entry);
            });
            return;
        }
        case FieldKind::Optional: {
            const auto& optional = static_cast<const OptionalFieldType&>(type);
            const void* inner = optional.Get(value);
            // An empty optional becomes null; a filled one is written as its bare inner value,
            // with no wrapper.
            if (inner == nullptr) {
                out = JsonValue();
            } else {
                WriteInto(out, optional.Inner(), inner);
            }
            return;
        }
        case FieldKind::Pointer: {
            const auto& pointer = static_cast<const PointerFieldType&>(type);
            const void* object = pointer.Get(value);
            if (object == nullptr) {
                out = JsonValue();
                return;
            }
            const FieldType* actual = &pointer.Pointee();
            if (actual->Kind() == FieldKind::Record) {
                auto [mostDerived, dynamicType] =
                    static_cast<const RecordFieldType*>(actual)->Dynamic(object);
                if (dynamicType != nullptr) {
                    // Type and address have to change together: a base class part may lie at
                    // another address than the whole object, and the field visit needs the pointer
                    // that fits its type.
                    actual = dynamicType;
                    object = mostDerived;
                } else if (_typeNames) {
                    throw JsonError("cannot encode a " + pointer.Pointee().Name() +
                                    ": its class is not registered (ENGINE_REGISTER_DERIVED)");
                }
            }
            // The actual type is passed on, so for a record any "$type" names the class found
            // above and not the declared one.
            WriteInto(out, *actual, object);
            return;
        }
        case FieldKind::Custom:
            // The custom type fills the slot itself; no "$type" is added here, even with type
            // names on.
            static_cast<const CustomFieldType&>(type).Write(value, out);
            return;
        case FieldKind::ObjectRef:
            throw JsonError("references to scene objects cannot be encoded as JSON");
    }
}

}  // namespace engine
