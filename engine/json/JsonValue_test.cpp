/*
 * Tests JsonValue mostly by parsing short literals, then comparing the kind, the members or the
 * dumped text with what is expected. Failures are checked through JsonError, in some cases
 * including its message. The inputs sit on both sides of the limits in the implementation, such as
 * the size at which duplicate detection changes method and the permitted nesting depth.
 */
#include "engine/json/JsonValue.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/json/JsonError.h"

namespace engine {
namespace {

TEST(JsonValue, ObjectsKeepInsertionOrderThroughParseAndDump) {
    // Written without spaces, exactly as a compact dump, so that input and output can be compared
    // directly.
    const std::string text = R"({"zeta":1,"alpha":[true,null,"x"],"mid":{"b":2.5,"a":-3}})";
    JsonValue value = JsonValue::Parse(text);
    EXPECT_EQ(value.Dump(), text);
    ASSERT_EQ(value.AsObject().size(), 3u);
    EXPECT_EQ(value.AsObject()[0].first, "zeta");
    EXPECT_EQ(value.AsObject()[2].first, "mid");
}

TEST(JsonValue, RepeatedMemberKeepsFirstPositionAndLastValue) {
    EXPECT_EQ(JsonValue::Parse(R"({"a":1,"b":2,"a":3})").Dump(), R"({"a":3,"b":2})");
    // The same rule for objects large enough to use the hashed check.
    std::string text = "{";
    for (int i = 0; i < 40; ++i) {
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    }
    // The second k3 makes 41 members, well above the 16 that are compared pairwise; merging brings
    // them back to 40.
    text += "\"k3\":99}";
    JsonValue big = JsonValue::Parse(text);
    EXPECT_EQ(big.Size(), 40u);
    EXPECT_EQ(big.Find("k3")->AsInt(), 99);
    EXPECT_EQ(big.AsObject()[3].first, "k3");
}

TEST(JsonValue, NumbersKeepTheirKindAndShortestText) {
    struct Case {
        const char* text;
        JsonValue::Kind kind;
        const char* dumped;
    };
    // The kind follows the spelling, so "1.0" and "1e2" are floats although whole.
    // 18446744073709551615 is 2^64 - 1, too large for a signed 64-bit integer; the nearest double
    // is 2^64, hence the dumped 18446744073709551616.0.
    const Case cases[] = {
        {"0", JsonValue::Kind::Int, "0"},
        {"-9223372036854775808", JsonValue::Kind::Int, "-9223372036854775808"},
        {"18446744073709551615", JsonValue::Kind::Float, "18446744073709551616.0"},
        {"1.0", JsonValue::Kind::Float, "1.0"},
        {"0.1", JsonValue::Kind::Float, "0.1"},
        {"1e2", JsonValue::Kind::Float, "100.0"},
        {"-2.5E-7", JsonValue::Kind::Float, "-2.5e-07"},
        {"123456.789", JsonValue::Kind::Float, "123456.789"},
    };
    for (const auto& c : cases) {
        JsonValue value = JsonValue::Parse(c.text);
        EXPECT_EQ(value.GetKind(), c.kind) << c.text;
        EXPECT_EQ(value.Dump(), c.dumped) << c.text;
    }
}

TEST(JsonValue, ValuesFromCppNumbers) {
    EXPECT_EQ(JsonValue(0.1f).Dump(), "0.1");
    EXPECT_EQ(JsonValue(std::size_t{7}).Dump(), "7");
    EXPECT_EQ(JsonValue(18446744073709551615ull).GetKind(), JsonValue::Kind::Float);
    EXPECT_EQ(JsonValue(std::numeric_limits<double>::infinity()).Dump(), "null");
}

TEST(JsonValue, StringsAreEscapedAndUnicodeKept) {
    JsonValue value(std::string("q\"b\\n\n\t\x01 é"));
    EXPECT_EQ(value.Dump(), "\"q\\\"b\\\\n\\n\\t\\u0001 é\"");
    EXPECT_EQ(JsonValue::Parse(value.Dump()), value);
    // The surrogate pair d83d de00 combines to U+1F600, which takes four bytes in UTF-8.
    EXPECT_EQ(JsonValue::Parse(R"("\u00e9\ud83d\ude00")").AsString(), "é\xF0\x9F\x98\x80");
}

TEST(JsonValue, IndentedDump) {
    JsonValue value = JsonValue::Parse(R"({"a":[1,2],"b":{},"c":[]})");
    EXPECT_EQ(value.Dump(2), "{\n  \"a\": [\n    1,\n    2\n  ],\n  \"b\": {},\n  \"c\": []\n}");
}

TEST(JsonValue, BadTextThrowsWithPosition) {
    // Covers empty and cut-off input, a trailing comma, a missing colon, text after the value, a
    // byte that is invalid in UTF-8 and a leading zero.
    const char* cases[] = {"", "{", "[1,]", "{\"a\" 1}", "tru", "\"abc", "{} extra", "\"\xff\"", "01"};
    for (const char* text : cases) {
        try {
            JsonValue::Parse(text);
            // Records the failure without ending the test, so the remaining cases still run.
            ADD_FAILURE() << "parsed: " << text;
        } catch (const JsonError& error) {
            EXPECT_NE(std::string(error.what()).find("invalid JSON"), std::string::npos) << error.what();
        }
    }
    try {
        JsonValue::Parse("{\n  \"a\": tru }");
        FAIL();
    } catch (const JsonError& error) {
        EXPECT_NE(std::string(error.what()).find("line 2"), std::string::npos) << error.what();
    }
}

TEST(JsonValue, DeepNestingIsRefusedInsteadOfOverflowingTheStack) {
    // Parsing stops at bracket 513, long before the missing closing brackets could matter; 200
    // levels stay within the limit.
    std::string deep(100000, '[');
    EXPECT_THROW(JsonValue::Parse(deep), JsonError);
    std::string fine = std::string(200, '[') + std::string(200, ']');
    EXPECT_NO_THROW(JsonValue::Parse(fine));
}

TEST(JsonValue, AccessorsOfTheWrongKindThrow) {
    JsonValue value = JsonValue::Parse(R"({"a":"text"})");
    EXPECT_THROW(value.Find("a")->AsInt(), JsonError);
    EXPECT_THROW(value.AsArray(), JsonError);
    // Fails because the value is an object, before the index is looked at.
    EXPECT_THROW(value.At(0), JsonError);
    EXPECT_EQ(value.Find("missing"), nullptr);
    const JsonValue& constant = value;
    EXPECT_TRUE(constant["missing"].IsNull());
    EXPECT_EQ(constant.Size(), 1u);
    EXPECT_EQ(JsonValue(3).Find("a"), nullptr);
}

TEST(JsonValue, CaseInsensitiveLookupPrefersExactMatch) {
    // "name" comes first, so finding 2 for "Name" shows that the scan continues past a match that
    // differs only in case.
    JsonValue value = JsonValue::Parse(R"({"name":1,"Name":2,"NAMES":3})");
    EXPECT_EQ(value.FindCaseInsensitive("Name")->AsInt(), 2);
    EXPECT_EQ(value.FindCaseInsensitive("NAME")->AsInt(), 1);
    EXPECT_EQ(value.FindCaseInsensitive("names")->AsInt(), 3);
    EXPECT_EQ(value.FindCaseInsensitive("nam"), nullptr);
}

}  // namespace
}  // namespace engine
