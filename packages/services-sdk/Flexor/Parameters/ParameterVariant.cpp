/*
 * Converts a held remote value to a bool, text, double or whole number without failing on a
 * mismatch. Each conversion visits the variant, picks the branch for the held type and, for JSON,
 * switches again on its kind. Texts from JSON and plain texts share the same helpers, so both
 * convert alike. Whatever does not convert ends as the neutral value of the requested type.
 */
#include "packages/services-sdk/Flexor/Parameters/ParameterVariant.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/core/Text.h"
#include "engine/json/JsonText.h"

namespace game::OrbexSdk::Flexor::Parameters {

namespace {

// A fixed ASCII set, so the result does not depend on the locale.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Returns a view into the given text without copying, so that text must outlive the result.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// from_chars does not take a leading "+"; a sign before another sign is refused.
std::string_view WithoutPlus(std::string_view s) {
    // "+5" becomes "5", while "+-5" keeps its plus and is then refused by from_chars. A lone "+"
    // is also left to fail there.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') {
        s.remove_prefix(1);
    }
    return s;
}

bool TextIsTrue(std::string_view s) {
    return engine::EqualsIgnoreCaseAscii(Trim(s), "true");
}

double TextToDouble(std::string_view text) {
    const std::string_view s = WithoutPlus(Trim(text));
    double value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text must be consumed, so "12abc" gives 0 and not 12. from_chars also accepts
    // "inf" and "nan", which the last check turns into 0.
    if (s.empty() || error != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) {
        return 0;
    }
    return value;
}

std::int64_t TextToLong(std::string_view text) {
    const std::string_view s = WithoutPlus(Trim(text));
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value, 10);
    // Only whole decimal numbers pass: "2.5" and "1e3" stop before the end and give 0, as does a
    // number beyond 64 bits.
    if (s.empty() || error != std::errc() || end != s.data() + s.size()) {
        return 0;
    }
    return value;
}

// Nearest whole number, halves to the even neighbour; 0 outside the 64-bit range or for NaN.
std::int64_t RoundToLong(double x) {
    if (!std::isfinite(x)) {
        return 0;
    }
    const double low = std::floor(x);
    const double fraction = x - low;
    double rounded = low;
    // A half goes up only when the lower neighbour is odd: 2.5 has floor 2 and stays 2, 3.5 has
    // floor 3 and gives 4. For -2.5 the floor is -3, fmod gives -1, and the result is -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(low, 2.0) != 0.0)) {
        rounded = low + 1.0;
    }
    constexpr double LIMIT = 9223372036854775808.0;  // 2^63
    // Checked before the cast, which is undefined outside the range. The bounds differ because
    // -2^63 fits in 64 bits and 2^63 does not.
    if (rounded < -LIMIT || rounded >= LIMIT) {
        return 0;
    }
    return static_cast<std::int64_t>(rounded);
}

// Inherits from several lambdas and brings their call operators into one overload set, so
// std::visit chooses the one matching the held type. A held type without a matching lambda does
// not compile.
template <class... F>
struct Visitor : F... {
    using F::operator()...;
};
// Lets Visitor{...} deduce the lambda types, which cannot be written out by name.
template <class... F>
Visitor(F...) -> Visitor<F...>;

}  // namespace

// Numbers and texts differ here: the number 1 gives true, but the text "1" gives false, since only
// "true" counts for a text.
bool ParameterVariant::BoolValue() const {
    return std::visit(Visitor{
                          [](const Nothing&) { return false; },
                          [](const std::string& s) { return TextIsTrue(s); },
                          [](std::int32_t n) { return n != 0; },
                          [](const engine::JsonValue& v) {
                              switch (v.GetKind()) {
                                  case engine::JsonValue::Kind::Bool:
                                      return v.AsBool();
                                  case engine::JsonValue::Kind::Int:
                                      return v.AsInt() != 0;
                                  case engine::JsonValue::Kind::Float:
                                      return v.AsNumber() != 0.0;
                                  case engine::JsonValue::Kind::String:
                                      return TextIsTrue(v.AsString());
                                  // Null, objects and arrays end here, even when an object or
                                  // array has content.
                                  default:
                                      return false;
                              }
                          },
                      },
                      _value);
}

std::string ParameterVariant::StringValue() const {
    return std::visit(Visitor{
                          [](const Nothing&) { return std::string(); },
                          [](const std::string& s) { return s; },
                          [](std::int32_t n) { return std::to_string(n); },
                          [](const engine::JsonValue& v) { return engine::JsonText(v); },
                      },
                      _value);
}

double ParameterVariant::DoubleValue() const {
    return std::visit(Visitor{
                          [](const Nothing&) { return 0.0; },
                          [](const std::string& s) { return TextToDouble(s); },
                          [](std::int32_t n) { return static_cast<double>(n); },
                          [](const engine::JsonValue& v) {
                              switch (v.GetKind()) {
                                  case engine::JsonValue::Kind::Bool:
                                      return v.AsBool() ? 1.0 : 0.0;
                                  case engine::JsonValue::Kind::Int:
                                  case engine::JsonValue::Kind::Float:
                                      // A whole number beyond 2^53 may lose its last digits as a
                                      // double; LongValue returns it exactly.
                                      return v.AsNumber();
                                  case engine::JsonValue::Kind::String:
                                      return TextToDouble(v.AsString());
                                  default:
                                      return 0.0;
                              }
                          },
                      },
                      _value);
}

// A fraction is rounded only when it is a JSON number: 2.5 gives 2, while the text "2.5" is not a
// whole number and gives 0.
std::int64_t ParameterVariant::LongValue() const {
    return std::visit(Visitor{
                          [](const Nothing&) { return std::int64_t{0}; },
                          [](const std::string& s) { return TextToLong(s); },
                          [](std::int32_t n) { return std::int64_t{n}; },
                          [](const engine::JsonValue& v) {
                              switch (v.GetKind()) {
                                  case engine::JsonValue::Kind::Bool:
                                      return std::int64_t{v.AsBool() ? 1 : 0};
                                  case engine::JsonValue::Kind::Int:
                                      return v.AsInt();
                                  case engine::JsonValue::Kind::Float:
                                      return RoundToLong(v.AsNumber());
                                  case engine::JsonValue::Kind::String:
                                      return TextToLong(v.AsString());
                                  default:
                                      return std::int64_t{0};
                              }
                          },
                      },
                      _value);
}

}  // namespace game::OrbexSdk::Flexor::Parameters
