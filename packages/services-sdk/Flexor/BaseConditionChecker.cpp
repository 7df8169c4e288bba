/*
 * Evaluates single conditions that compare a property with a list of values, as numbers, texts or
 * versions. ValueNumber and ValueText turn JSON values into the float and string forms that such
 * tests take. Versions are first normalized to three digit runs and then compared run by run.
 * Ordering operators use only the first value of the list, while equality and containment look for
 * a match among all of them. An unknown operator gives false.
 */
#include "packages/services-sdk/Flexor/BaseConditionChecker.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/core/Text.h"
#include "engine/json/JsonNumber.h"

namespace game::OrbexSdk::Flexor {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

using Version = std::array<std::string, 3>;

// Beyond the float range: the infinity of that sign (the plain conversion is undefined there).
float ToFloat(double value) {
    // The limits are compared as doubles, before narrowing. 1e39 and 1e40 both become infinity and
    // therefore count as equal afterwards.
    constexpr double MAX = std::numeric_limits<float>::max();
    if (value > MAX) {
        return std::numeric_limits<float>::infinity();
    }
    if (value < -MAX) {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

Version ParseVersion(const std::string& text) {
    // The normalized text has exactly two dots, which keeps the part index below within 0 to 2.
    const std::string normal = BaseConditionChecker::GetCorrectVersionString(text);
    Version parts;
    std::size_t part = 0;
    for (char c : normal) {
        if (c == '.') {
            ++part;
        } else {
            parts[part].push_back(c);
        }
    }
    return parts;
}

// Digit runs compared as whole numbers of any length.
int CompareNumbers(std::string_view a, std::string_view b) {
    // Leading zeros are dropped so that length can stand for size: "007" becomes "7", and "0"
    // becomes empty, the smallest value.
    const auto trim = [](std::string_view s) {
        const std::size_t first = s.find_first_not_of('0');
        return first == std::string_view::npos ? std::string_view() : s.substr(first);
    };
    a = trim(a);
    b = trim(b);
    // Without leading zeros the longer run is the larger number, so "10" beats "9". Nothing is
    // converted to an integer, so no run can overflow.
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    // At equal length the order of the characters is the order of the numbers.
    const int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

int CompareVersions(const Version& a, const Version& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The first differing part decides: for 1.10.0 and 1.9.5 the second parts, 10 and 9,
        // settle it and the 5 is never looked at.
        if (const int order = CompareNumbers(a[i], b[i]); order != 0) {
            return order;
        }
    }
    return 0;
}

// The operators of the three tests, given a comparison with each value.
template <class Compare>
bool TestOrdered(const std::string& condition, std::size_t count, Compare compare) {
    // Protects compare(0) below, which would otherwise index an empty list.
    if (count == 0) {
        return false;
    }
    if (condition == "<") {
        return compare(0) < 0;
    }
    if (condition == "<=") {
        return compare(0) <= 0;
    }
    if (condition == ">") {
        return compare(0) > 0;
    }
    if (condition == ">=") {
        return compare(0) >= 0;
    }
    if (condition == "=" || condition == "!=") {
        // "=" asks for at least one match and "!=" for none, so "!=" is the exact opposite over
        // the same search.
        bool any = false;
        for (std::size_t i = 0; i < count && !any; ++i) {
            any = compare(i) == 0;
        }
        return condition == "=" ? any : !any;
    }
    return false;
}

}  // namespace

bool BaseConditionChecker::TestNumeric(float propValue, const std::string& condition,
                                       const std::vector<float>& conditionValues) {
    // An empty list gives false for every operator here, "!=" included, unlike in the string and
    // version tests. It also makes front() valid.
    if (conditionValues.empty()) {
        return false;
    }
    const float first = conditionValues.front();
    if (condition == "<") {
        return propValue < first;
    }
    if (condition == "<=") {
        return propValue <= first;
    }
    if (condition == ">") {
        return propValue > first;
    }
    if (condition == ">=") {
        return propValue >= first;
    }
    if (condition == "=" || condition == "!=") {
        bool any = false;
        for (float value : conditionValues) {
            any = any || propValue == value;
        }
        return condition == "=" ? any : !any;
    }
    return false;
}

bool BaseConditionChecker::TestString(const std::string& propValue, const std::string& condition,
                                      const std::vector<std::string>& conditionValues) {
    // Both sides are lowered, for ASCII letters only; other letters must match exactly.
    const std::string prop = engine::ToLowerAscii(propValue);
    const bool equals = condition == "=" || condition == "!=";
    const bool contains = condition == "contains" || condition == "not_contains";
    if (!equals && !contains) {
        return false;
    }
    // With an empty list this stays false, so "!=" and "not_contains" hold while "=" and
    // "contains" do not.
    bool any = false;
    for (const std::string& value : conditionValues) {
        const std::string lower = engine::ToLowerAscii(value);
        // The property is searched for the value, not the other way round: "contains" with "pro"
        // matches "iPhone Pro".
        if (equals ? prop == lower : prop.find(lower) != std::string::npos) {
            any = true;
            break;
        }
    }
    return (condition == "=" || condition == "contains") ? any : !any;
}

bool BaseConditionChecker::TestVersion(const std::string& propValue, const std::string& condition,
                                       const std::vector<std::string>& conditionValues) {
    const Version prop = ParseVersion(propValue);
    // Must be decided before TestOrdered, which answers false for any empty list.
    if (condition == "!=" && conditionValues.empty()) {
        return true;
    }
    return TestOrdered(condition, conditionValues.size(), [&](std::size_t i) {
        return CompareVersions(prop, ParseVersion(conditionValues[i]));
    });
}

std::string BaseConditionChecker::GetCorrectVersionString(const std::string& text) {
    std::array<std::string, 3> parts{"0", "0", "0"};
    std::size_t at = 0;
    while (at < text.size() && !IsDigit(text[at])) {
        ++at;
    }
    // Each round starts on a digit, so a part that is reached is never empty; parts not reached
    // keep their "0".
    for (std::size_t part = 0; part < parts.size() && at < text.size(); ++part) {
        const std::size_t start = at;
        while (at < text.size() && IsDigit(text[at])) {
            ++at;
        }
        parts[part] = text.substr(start, at - start);
        // A dot continues the version only when digits follow it.
        if (at + 1 < text.size() && text[at] == '.' && IsDigit(text[at + 1])) {
            ++at;
        } else {
            break;
        }
    }
    return parts[0] + "." + parts[1] + "." + parts[2];
}

std::string BaseConditionChecker::ValueText(const engine::JsonValue& value) {
    switch (value.GetKind()) {
        case engine::JsonValue::Kind::String:
            return value.AsString();
        case engine::JsonValue::Kind::Int:
            return std::to_string(value.AsInt());
        case engine::JsonValue::Kind::Float: {
            const double number = value.AsNumber();
            std::string text = engine::FormatJsonNumber(number);
            // Whole floats lose their ".0", so 5.0 reads "5", the same text as the integer 5.
            if (std::isfinite(number) && text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) {
                text.resize(text.size() - 2);
            }
            return text;
        }
        case engine::JsonValue::Kind::Bool:
            return value.AsBool() ? "True" : "False";
        case engine::JsonValue::Kind::Null:
            return {};
        default:
            // Arrays and objects are compared by their JSON text.
            return value.Dump();
    }
}

std::optional<float> BaseConditionChecker::ValueNumber(const engine::JsonValue& value) {
    if (value.IsNumber()) {
        return ToFloat(value.AsNumber());
    }
    // Booleans, null, arrays and objects are not read as numbers.
    if (!value.IsString()) {
        return std::nullopt;
    }
    std::string_view text = value.AsString();
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    // std::from_chars does not accept a leading plus sign, so it is removed first.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be used up, so "12px" is refused. The finiteness test is needed because
    // from_chars also reads "inf" and "nan". A text such as "1e39" is finite as a double and
    // passes, then becomes infinity in ToFloat.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
        return std::nullopt;
    }
    return ToFloat(number);
}

}  // namespace game::OrbexSdk::Flexor
