#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class FieldVisitor;
class JsonValue;
class Object;

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Enum,
    DateTime,
    Record,
    List,
    Map,
    Optional,
    Pointer,
    Custom,
    ObjectRef
};

// The description of a C++ type that fields can have, made once per type (see FieldTypeOf<T>() in
// FieldTraits.h). Codecs and the template loader work on values through it as `void*`.
class FieldType {
public:
    virtual ~FieldType() = default;
    FieldType(const FieldType&) = delete;
    FieldType& operator=(const FieldType&) = delete;

    FieldKind Kind() const { return _kind; }
    // The stable name, as written in "$type" and in messages: "Int32", "List<String>", "Currency".
    const std::string& Name() const { return _name; }
    std::type_index Type() const { return _type; }
    // False when the name is only the compiler's (a record without a declared name, or a list of
    // one): such types are never looked up by name and cannot be written with type names.
    bool IsStable() const { return _stable; }

    // A new value of this type as made by its default constructor, or null when it has none (abstract).
    virtual std::shared_ptr<void> Create() const = 0;
    // Copy assignment `*to = *from`; false when the type cannot be copied.
    virtual bool Copy(const void* from, void* to) const = 0;

protected:
    FieldType(FieldKind kind, std::string name, std::type_index type, bool stable)
        : _kind(kind), _name(std::move(name)), _type(type), _stable(stable) {}

private:
    FieldKind _kind;
    std::string _name;
    std::type_index _type;
    bool _stable;
};

class BoolFieldType : public FieldType {
public:
    using FieldType::FieldType;
    static bool& Of(void* value) { return *static_cast<bool*>(value); }
    static bool Of(const void* value) { return *static_cast<const bool*>(value); }
};

class StringFieldType : public FieldType {
public:
    using FieldType::FieldType;
    static std::string& Of(void* value) { return *static_cast<std::string*>(value); }
    static const std::string& Of(const void* value) { return *static_cast<const std::string*>(value); }
};

class IntFieldType : public FieldType {
public:
    using FieldType::FieldType;
    virtual std::int64_t Get(const void* value) const = 0;
    // False, leaving the value as it was, when `number` is out of the type's range.
    virtual bool Set(void* value, std::int64_t number) const = 0;
};

class FloatFieldType : public FieldType {
public:
    using FieldType::FieldType;
    // Single-precision values widen to the double with the same shortest text.
    virtual double Get(const void* value) const = 0;
    // False, leaving the value as it was, when `number` is finite but out of the type's range.
    virtual bool Set(void* value, double number) const = 0;
};

class EnumFieldType : public FieldType {
public:
    struct Entry {
        std::int64_t value;
        std::string_view name;
    };
    using FieldType::FieldType;
    virtual std::int64_t Get(const void* value) const = 0;
    virtual bool Set(void* value, std::int64_t number) const = 0;  // false when out of the underlying range
    virtual const std::vector<Entry>& Entries() const = 0;
    // True for flag enums (those with an operator|): data may give them as a list of names.
    virtual bool IsFlags() const = 0;

    // The exact name of a value, or nothing for a number without a name.
    std::optional<std::string_view> NameOf(std::int64_t number) const;
    // The value of an exact name.
    std::optional<std::int64_t> ValueOf(std::string_view name) const;
};

// Date-times are written as ISO 8601 UTC text with milliseconds.
class DateTimeFieldType : public FieldType {
public:
    using FieldType::FieldType;
    virtual std::string Format(const void* value) const = 0;
    // False when the text is not a date-time.
    virtual bool Parse(void* value, std::string_view text) const = 0;
};

// A class whose members are listed by `void Fields(FieldVisitor&)`.
class RecordFieldType : public FieldType {
public:
    using FieldType::FieldType;
    virtual void VisitFields(void* object, FieldVisitor& visitor) const = 0;
    // True for classes with virtual functions: values held by pointer are written with their own class.
    virtual bool IsPolymorphic() const = 0;
    // The most derived object of a polymorphic value and its registered type (null when not registered).
    virtual std::pair<const void*, const FieldType*> Dynamic(const void* object) const = 0;
};

class ListFieldType : public FieldType {
public:
    using FieldType::FieldType;
    virtual const FieldType& Element() const = 0;
    virtual std::size_t Size(const void* list) const = 0;
    virtual const void* At(const void* list, std::size_t index) const = 0;
    virtual void Clear(void* list) const = 0;
    virtual void Reserve(void* list, std::size_t count) const = 0;
    // Appends a default element and returns it.
    virtual void* Append(void* list) const = 0;
};

// Dictionaries with text, enum or integer keys. Keys travel as text: enums by name, integers in decimal.
class MapFieldType : public FieldType {
public:
    using FieldType::FieldType;
    virtual const FieldType& Key() const = 0;
    virtual const FieldType& Value() const = 0;
    virtual std::size_t Size(const void* map) const = 0;
    virtual void ForEach(const void* map,
                         const std::function<void(std::string key, const void* value)>& f) const = 0;
    virtual void Clear(void* map) const = 0;
    // The value under the key given as text, made default if absent. Throws JsonError for a key text
    // that the key type cannot hold.
    virtual void* Insert(void* map, std::string_view key) const = 0;
};

// std::optional<T>: null, or the value written plainly.
class OptionalFieldType : public FieldType {
public:
    using FieldType::FieldType;
    virtual const FieldType& Inner() const = 0;
    virtual const void* Get(const void* optional) const = 0;  // null when empty
    virtual void Reset(void* optional) const = 0;
    virtual void* Emplace(void* optional) const = 0;
};

// std::shared_ptr<T>: null, or the object it points to. A pointer to a polymorphic class holds any
// registered derived class.
class PointerFieldType : public FieldType {
public:
    using FieldType::FieldType;
    virtual const FieldType& Pointee() const = 0;
    virtual const void* Get(
        const void* pointer) const = 0;  // the pointee as its static type, null when empty
    virtual void Reset(void* pointer) const = 0;
    // Points at `object`, a value of `type`, which must be the pointee's type or registered as derived
    // from it; false otherwise.
    virtual bool Assign(void* pointer, const std::shared_ptr<void>& object, const FieldType& type) const = 0;
};

// A type with its own JSON form (vectors, colours, curves and other value types of the engine).
class CustomFieldType : public FieldType {
public:
    using FieldType::FieldType;
    virtual void Write(const void* value, JsonValue& out) const = 0;
    // Throws JsonError (or std::exception) when `in` does not describe a value of the type.
    virtual void Read(const JsonValue& in, void* value) const = 0;
};

// A reference to a scene object or component (engine::Ref<T>), filled by the template loader.
class ObjectRefFieldType : public FieldType {
public:
    using FieldType::FieldType;
    // Points the reference at `target`; false when the target is not of the referenced class.
    virtual bool Assign(void* ref, Object* target) const = 0;
    virtual void Clear(void* ref) const = 0;
    // The object referenced, null when empty or destroyed.
    virtual Object* Target(const void* ref) const = 0;
    // True when the referenced class is a scene object rather than a component.
    virtual bool RefersToGameObject() const = 0;
};

}  // namespace engine
