/*
 * Checks Format and ToText against tables of produced and expected text, then the ASCII case
 * helpers. Each table is built completely before its first comparison, so an exception from any
 * Format call would fail the test before a row is compared.
 */
#include "engine/core/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Text.h"

namespace engine {
namespace {

// Its ToString sits in the same namespace, so argument-dependent lookup finds it, and the name
// wins over the underlying number.
enum class Named { STREET, BATH };
const char* ToString(Named n) {
    return n == Named::STREET ? "STREET" : "BATH";
}
// Has no ToString, so it is formatted as its underlying integer, "3".
enum class Plain { A = 3 };

// Owns the produced text, since Format returns a temporary; the expected side points at a literal.
struct Row {
    std::string got;
    const char* expected;
};

// Rows sit on the edges of the rules: 1e7f is the first power of ten to need an exponent at seven
// digits, and -0.01 under "0.0" loses its sign once it rounds to zero.
TEST(Format, ValuesAndSpecs) {
    const Row rows[] = {
        {Format("Apply {0}s CoolDown ", 1.5f), "Apply 1.5s CoolDown "},
        {Format("{0}|{1}", true, false), "True|False"},
        {Format("{0}", 0.1f), "0.1"},
        {Format("{0}", 1.0f / 3.0f), "0.3333333"},
        {Format("{0}", 100.0f), "100"},
        {Format("{0}", -0.5f), "-0.5"},
        {Format("{0}", 123456.7f), "123456.7"},
        {Format("{0}", 1e7f), "1E+07"},
        {Format("{0}", 0.00001f), "1E-05"},
        {Format("{0}", 0.0001f), "0.0001"},
        {Format("{0}", 0.0f), "0"},
        {Format("{0}", std::numeric_limits<float>::quiet_NaN()), "NaN"},
        {Format("{0}", -std::numeric_limits<double>::infinity()), "-Infinity"},
        {Format("{0}", 0.1), "0.1"},
        {Format("{0}", 1.0 / 3.0), "0.333333333333333"},
        {Format("{0}", -42), "-42"},
        {Format("{0}", std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        {Format("{0}", std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {Format("{0}", 'c'), "c"},
        {Format("{0} {1}", std::string("s"), "t"), "s t"},
        {Format("{0}", Named::BATH), "BATH"},
        {Format("{0}", Plain::A), "3"},
        {Format("{1}_{0}_{1}", "a", 2), "2_a_2"},
        {Format("{0:00}:{1:00}", 5, 123), "05:123"},
        {Format("{0:D3}", -7), "-007"},
        {Format("{0:F2}", 3.14159f), "3.14"},
        {Format("{0:F0}", 2.7), "3"},
        {Format("{0:F}", 2), "2.00"},
        {Format("{0:N0}", 1234567), "1,234,567"},
        {Format("{0:N1}", -1234.56), "-1,234.6"},
        {Format("{0:0.##}", 2.5), "2.5"},
        {Format("{0:0.##}", 2.0), "2"},
        {Format("{0:0.00}", 2), "2.00"},
        {Format("{0:#.#}", 0.25), ".3"},
        {Format("{0:0.0}", -0.01), "0.0"},
        {Format("[{0,5}]", 42), "[   42]"},
        {Format("[{0,-4}]", 1), "[1   ]"},
        {Format("{0:X9}", 5), "5"},  // unknown spec: plain text
    };
    // EXPECT_EQ does not stop the test, so one run reports every row that differs.
    for (const Row& r : rows)
        EXPECT_EQ(r.got, r.expected);
}

// The huge index stops at ParseItem's limit and is copied back. The pattern with 40 decimals
// exceeds the 15 that Fixed rounds itself, so snprintf does all the work.
TEST(Format, BadFormatsNeverThrow) {
    const Row rows[] = {
        {Format("{{0}} {0}", 1), "{0} 1"},
        {Format("{1}", 1), "{1}"},
        {Format("{0}"), "{0}"},
        {Format("{x}", 1), "{x}"},
        {Format("{", 1), "{"},
        {Format("{0", 1), "{0"},
        {Format("}", 1), "}"},
        {Format("a}}b", 1), "a}b"},
        {Format("{-1}", 1), "{-1}"},
        {Format("{0,}", 1), "{0,}"},
        {Format("{0:}", 1), "1"},
        {Format("{99999999999}", 1), "{99999999999}"},
        {Format("{0:0.0000000000000000000000000000000000000000}", 1.0),
         "1.0000000000000000000000000000000000000000"},
        {Format("no items"), "no items"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.got, r.expected);
}

TEST(Format, ToTextAndAsciiCase) {
    EXPECT_EQ(ToText(true), "True");
    EXPECT_EQ(ToText(2.5f), "2.5");
    // Only the ASCII 'S' changes; the bytes of the non-ASCII letter pass through untouched.
    EXPECT_EQ(ToLowerAscii("ÄStreet"), "Ästreet");
    EXPECT_EQ(ToUpperAscii("bath"), "BATH");
    EXPECT_TRUE(EqualsIgnoreCaseAscii("StReEt", "street"));
    // A matching prefix is not enough, because the lengths differ.
    EXPECT_FALSE(EqualsIgnoreCaseAscii("street", "streets"));
}

}  // namespace
}  // namespace engine
