#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A JSON document tree. Objects keep their members in insertion order.
class JsonValue {
public:
    enum class Kind { Null, Bool, Int, Float, String, Array, Object };

    using Array = std::vector<JsonValue>;
    using Member = std::pair<std::string, JsonValue>;
    using Object = std::vector<Member>;

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool value) : _data(value) {}
    JsonValue(int value) : _data(static_cast<std::int64_t>(value)) {}
    JsonValue(long value) : _data(static_cast<std::int64_t>(value)) {}
    JsonValue(long long value) : _data(static_cast<std::int64_t>(value)) {}
    JsonValue(unsigned value) : _data(static_cast<std::int64_t>(value)) {}
    JsonValue(unsigned long value) : JsonValue(static_cast<unsigned long long>(value)) {}
    // Values above the signed 64-bit range become floats.
    JsonValue(unsigned long long value);
    JsonValue(double value) : _data(value) {}
    // Widened to the double with the float's shortest text (0.1f is written 0.1).
    JsonValue(float value);
    JsonValue(const char* value) : _data(std::string(value)) {}
    JsonValue(std::string_view value) : _data(std::string(value)) {}
    JsonValue(std::string value) : _data(std::move(value)) {}
    JsonValue(Array value) : _data(std::move(value)) {}
    JsonValue(Object value) : _data(std::move(value)) {}

    static JsonValue MakeArray() { return JsonValue(Array{}); }
    static JsonValue MakeObject() { return JsonValue(Object{}); }

    // Parses a complete JSON text; throws JsonError with line and column on bad text.
    static JsonValue Parse(std::string_view text);

    // Compact text when indent < 0, else one member or element per line indented by `indent` spaces.
    std::string Dump(int indent = -1) const;

    Kind GetKind() const { return static_cast<Kind>(_data.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsInt() const { return GetKind() == Kind::Int; }
    bool IsFloat() const { return GetKind() == Kind::Float; }
    bool IsNumber() const { return IsInt() || IsFloat(); }
    bool IsString() const { return GetKind() == Kind::String; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsObject() const { return GetKind() == Kind::Object; }

    // Typed access; throws JsonError when the value is of another kind.
    bool AsBool() const;
    std::int64_t AsInt() const;
    double AsNumber() const;  // an integer or a float
    const std::string& AsString() const;
    const Array& AsArray() const;
    Array& AsArray();
    const Object& AsObject() const;
    Object& AsObject();

    // Object members. Find answers null when the value is not an object or lacks the member.
    const JsonValue* Find(std::string_view key) const;
    JsonValue* Find(std::string_view key);
    const JsonValue* FindCaseInsensitive(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    // The member `key`, added as null at the end when missing. A null value becomes an empty object.
    JsonValue& operator[](std::string_view key);
    // The member `key`, or null when missing (use Find to tell a missing member from a null one).
    const JsonValue& operator[](std::string_view key) const;
    // Elements are read with At(): `value[0]` would otherwise turn 0 into a null key.
    JsonValue& operator[](int) = delete;
    const JsonValue& operator[](int) const = delete;
    // Appends a member without looking for an existing one; for writers that know the key is new.
    void Append(std::string key, JsonValue value);

    // Array elements. A null value becomes an empty array.
    void PushBack(JsonValue value);
    const JsonValue& At(std::size_t index) const;

    // Elements of an array, members of an object, else 0.
    std::size_t Size() const;

    friend bool operator==(const JsonValue& a, const JsonValue& b) { return a._data == b._data; }

    static std::string_view KindName(Kind kind);

private:
    std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, Array, Object> _data;
};

}  // namespace engine
