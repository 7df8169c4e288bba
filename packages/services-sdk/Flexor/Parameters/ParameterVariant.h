#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "engine/json/JsonValue.h"

namespace game::OrbexSdk::Flexor::Parameters {

// One remote value. It holds a JSON value (from the configuration document), a text (from the
// defaults asset), the integer 0 (a key the configuration does not have) or nothing (a key the defaults
// lack). The conversions never fail; a value that does not convert gives false, "", 0 and 0.
//
// | held value          | BoolValue          | StringValue        | DoubleValue | LongValue              |
// | true / false        | the value          | "True" / "False"   | 1 / 0       | 1 / 0                  |
// | whole number n      | n != 0             | decimal text of n  | n           | n                      |
// | fractional x        | x != 0             | decimal text of x  | x           | x rounded half to even; |
// |                     |                    |                    |             | 0 outside 64 bits      |
// | text s (JSON or not)| s is "true" (case  | s                  | s as number | s as whole number      |
// |                     | and blanks ignored)|                    | else 0      | else 0                 |
// | null or nothing     | false              | ""                 | 0           | 0                      |
// | object or array     | false              | indented JSON text | 0           | 0                      |
// | the integer 0       | false              | "0"                | 0           | 0                      |
class ParameterVariant {
public:
    struct Nothing {
        friend bool operator==(Nothing, Nothing) = default;
    };
    using Held = std::variant<Nothing, engine::JsonValue, std::string, std::int32_t>;

    ParameterVariant() = default;
    explicit ParameterVariant(engine::JsonValue value) : _value(std::move(value)) {}
    explicit ParameterVariant(std::string text) : _value(std::move(text)) {}
    explicit ParameterVariant(const char* text) : _value(std::string(text)) {}
    explicit ParameterVariant(std::int32_t number) : _value(number) {}

    bool BoolValue() const;
    std::string StringValue() const;
    double DoubleValue() const;
    std::int64_t LongValue() const;

    const Held& Value() const { return _value; }
    bool HoldsNothing() const { return std::holds_alternative<Nothing>(_value); }

private:
    Held _value;
};

}  // namespace game::OrbexSdk::Flexor::Parameters
