/*
 * Checks the conversions of ParameterVariant against fixed expectations. A table runs each kind of
 * held value through all four conversions, so a change to one that disturbs another shows up in
 * the same row. Separate tests then press on LongValue alone, where a fraction must become a whole
 * number: ties, the edges of the 64-bit range, and values that are not finite.
 */
#include "packages/services-sdk/Flexor/Parameters/ParameterVariant.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace game::OrbexSdk::Flexor::Parameters {
namespace {

using engine::JsonValue;

// One held value with the result expected from each conversion; the name only labels failures.
struct Row {
    const char* name;
    ParameterVariant variant;
    bool boolValue;
    std::string stringValue;
    double doubleValue;
    std::int64_t longValue;
};

TEST(ParameterVariantTest, ConvertsEveryKindOfHeldValue) {
    // The conversions are independent of each other. The text "15" gives 15 as a number yet false
    // as a bool, because a text is true only by the word. The text "1e3" gives 1000 as a double
    // but 0 as a long, since a text must itself be a whole number, while a JSON fraction is
    // rounded. 9007199254740993 is 2^53 + 1, which a double cannot hold, so DoubleValue lands on
    // the even neighbour while the text and the long keep every digit.
    const std::vector<Row> rows = {
        // JSON values of the configuration document
        {"json true", ParameterVariant(JsonValue(true)), true, "True", 1, 1},
        {"json false", ParameterVariant(JsonValue(false)), false, "False", 0, 0},
        {"json whole number", ParameterVariant(JsonValue(42)), true, "42", 42, 42},
        {"json negative whole number", ParameterVariant(JsonValue(-7)), true, "-7", -7, -7},
        {"json zero", ParameterVariant(JsonValue(0)), false, "0", 0, 0},
        {"json 64-bit whole number", ParameterVariant(JsonValue(9007199254740993LL)), true,
         "9007199254740993", 9007199254740992.0, 9007199254740993LL},
        {"json fraction", ParameterVariant(JsonValue(0.25)), true, "0.25", 0.25, 0},
        {"json fractional zero", ParameterVariant(JsonValue(0.0)), false, "0.0", 0, 0},
        {"json text true", ParameterVariant(JsonValue("true")), true, "true", 0, 0},
        {"json text with blanks and capitals", ParameterVariant(JsonValue("  TrUe\t")), true, "  TrUe\t", 0,
         0},
        {"json text yes", ParameterVariant(JsonValue("yes")), false, "yes", 0, 0},
        {"json text number", ParameterVariant(JsonValue("15")), false, "15", 15, 15},
        {"json null", ParameterVariant(JsonValue()), false, "", 0, 0},
        {"json object", ParameterVariant(JsonValue::Parse(R"({"a":1,"b":[true]})")), false,
         "{\n  \"a\": 1,\n  \"b\": [\n    true\n  ]\n}", 0, 0},
        {"json array", ParameterVariant(JsonValue::Parse("[1,2]")), false, "[\n  1,\n  2\n]", 0, 0},
        // texts of the defaults asset
        {"text whole number", ParameterVariant("15"), false, "15", 15, 15},
        {"text with blanks", ParameterVariant(" 12 "), false, " 12 ", 12, 12},
        {"text with plus", ParameterVariant("+3"), false, "+3", 3, 3},
        {"text negative", ParameterVariant("-4"), false, "-4", -4, -4},
        {"text fraction", ParameterVariant("2.5"), false, "2.5", 2.5, 0},
        {"text exponent", ParameterVariant("1e3"), false, "1e3", 1000, 0},
        {"text false", ParameterVariant("false"), false, "false", 0, 0},
        {"text TRUE", ParameterVariant("TRUE"), true, "TRUE", 0, 0},
        {"text not a number", ParameterVariant("abc"), false, "abc", 0, 0},
        {"text number with junk", ParameterVariant("12abc"), false, "12abc", 0, 0},
        {"text double sign", ParameterVariant("+-1"), false, "+-1", 0, 0},
        {"text infinity", ParameterVariant("inf"), false, "inf", 0, 0},
        {"text beyond 64 bits", ParameterVariant("99999999999999999999"), false, "99999999999999999999", 1e20,
         0},
        {"empty text", ParameterVariant(""), false, "", 0, 0},
        // a key the configuration lacks, a key the defaults lack
        {"the integer 0", ParameterVariant(std::int32_t{0}), false, "0", 0, 0},
        {"nothing", ParameterVariant(), false, "", 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.variant.BoolValue(), row.boolValue);
        EXPECT_EQ(row.variant.StringValue(), row.stringValue);
        // Accepts a difference of up to 4 units in the last place; the long below is compared
        // exactly.
        EXPECT_DOUBLE_EQ(row.variant.DoubleValue(), row.doubleValue);
        EXPECT_EQ(row.variant.LongValue(), row.longValue);
    }
}

TEST(ParameterVariantTest, LongValueOfAFractionRoundsHalvesToEvenAndIsZeroOutOfRange) {
    // 1e15 + 0.5 is still an exact tie, as doubles there are 0.125 apart, so it goes down to the
    // even whole number. The lower bound -2^63 is itself in range and must not turn into 0.
    const std::vector<std::pair<double, std::int64_t>> cases = {
        {2.5, 2},
        {3.5, 4},
        {0.5, 0},
        {1.5, 2},
        {-0.5, 0},
        {-2.5, -2},
        {-3.5, -4},
        {2.49, 2},
        {2.51, 3},
        {-2.51, -3},
        {1e15 + 0.5, 1000000000000000LL},
        {9.2e18, 9200000000000000000LL},
        {1e19, 0},
        {-1e19, 0},
        {9.223372036854775807e18, 0},  // 2^63 is one past the range
        {-9.223372036854775808e18, INT64_MIN},
    };
    for (const auto& [x, expected] : cases) {
        SCOPED_TRACE(x);
        // The braces matter: with parentheses this line would declare a function taking a
        // JsonValue named x.
        const ParameterVariant variant{JsonValue(x)};
        EXPECT_EQ(variant.LongValue(), expected);
        EXPECT_DOUBLE_EQ(variant.DoubleValue(), x);
        // Holds even where LongValue is 0, as for 0.5 and 1e19: truth comes from the held
        // fraction, not from its rounded form.
        EXPECT_TRUE(variant.BoolValue());
    }
}

// Casting NaN or infinity to an integer is undefined in C++, so both must be caught before the
// cast. NaN compares false with any bound, so a test for "too small or too large" alone would let
// it through.
TEST(ParameterVariantTest, NonFiniteFractionsReadAsZeroWholeNumbers) {
    const ParameterVariant nan{JsonValue(std::numeric_limits<double>::quiet_NaN())};
    EXPECT_EQ(nan.LongValue(), 0);
    const ParameterVariant inf{JsonValue(std::numeric_limits<double>::infinity())};
    EXPECT_EQ(inf.LongValue(), 0);
}

}  // namespace
}  // namespace game::OrbexSdk::Flexor::Parameters
