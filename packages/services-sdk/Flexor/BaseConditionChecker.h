#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonValue.h"

namespace game::OrbexSdk::Flexor {

// The tests shared by the segment and performed-event checks. An operator a test does not know never
// fits. Operators: "<", "<=", ">", ">=" against the first value; "=" (equals any value), "!=" (equals
// none); for texts also "contains" and "not_contains" (holds any value / none as a substring).
class BaseConditionChecker {
public:
    // Exact float comparisons; no values never fits.
    static bool TestNumeric(float propValue, const std::string& condition,
                            const std::vector<float>& conditionValues);
    // Lower-cases (ASCII) the property and every value first; "=", "!=", "contains", "not_contains".
    static bool TestString(const std::string& propValue, const std::string& condition,
                           const std::vector<std::string>& conditionValues);
    // Compares versions (GetCorrectVersionString) part by part as whole numbers.
    static bool TestVersion(const std::string& propValue, const std::string& condition,
                            const std::vector<std::string>& conditionValues);

    // "major.minor.patch" from the first run of one to three ASCII digit groups joined by single dots;
    // missing parts are "0" ("v2.5-beta" gives "2.5.0", no digits "0.0.0", "1.2.3.4" "1.2.3").
    static std::string GetCorrectVersionString(const std::string& text);

    // The text of a property or condition value: texts as they are, whole numbers in decimal, fractions
    // in their shortest form, true and false as "True" and "False", records and lists as JSON.
    static std::string ValueText(const engine::JsonValue& value);
    // A number, or a text that is one decimal number (ASCII); otherwise none.
    static std::optional<float> ValueNumber(const engine::JsonValue& value);

protected:
    BaseConditionChecker() = default;
    ~BaseConditionChecker() = default;
};

}  // namespace game::OrbexSdk::Flexor
