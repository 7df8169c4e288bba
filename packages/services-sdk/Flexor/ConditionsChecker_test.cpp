/*
 * Checks the operator tests directly through tables of cases, then whole segment and
 * performed-event records against one filled FitContext, and last the conjunction and the refusal
 * of malformed records. The table tests need no context, since TestNumeric, TestString and
 * TestVersion take plain values. The fixture tests go through JSON: Segment and Event build
 * records, a checker is constructed from each and asked IsFit. SCOPED_TRACE names the failing case
 * where a loop shares one expectation.
 */
#include "packages/services-sdk/Flexor/ConditionsChecker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/JsonError.h"
#include "packages/services-sdk/Flexor/BaseConditionChecker.h"
#include "packages/services-sdk/Flexor/PerformedEventChecker.h"
#include "packages/services-sdk/Flexor/SegmentChecker.h"

namespace game::OrbexSdk::Flexor {
namespace {

using engine::JsonValue;

// Gives the inherited static tests a short name; they are called without an instance.
struct Tests : BaseConditionChecker {
    using BaseConditionChecker::GetCorrectVersionString;
    using BaseConditionChecker::TestNumeric;
    using BaseConditionChecker::TestString;
    using BaseConditionChecker::TestVersion;
};

TEST(BaseConditionCheckerTest, NumericOperators) {
    struct Case {
        float prop;
        const char* op;
        std::vector<float> values;
        bool fits;
    };
    // Order operators read the first value alone: 1 < {2, 0} fits on the 2, although 1 is not
    // below 0. With no values even "!=" is false, although nothing equals the property. "contains"
    // and "set" are unknown to the numeric test and fail although the value is equal.
    const std::vector<Case> cases = {
        {1, "<", {2, 0}, true},    {2, "<", {2}, false},        {2, "<=", {2}, true},
        {3, "<=", {2}, false},     {3, ">", {2, 9}, true},      {2, ">", {2}, false},
        {2, ">=", {2}, true},      {1, ">=", {2}, false},       {5, "=", {1, 5}, true},
        {5, "=", {1, 2}, false},   {5, "!=", {1, 2}, true},     {5, "!=", {5}, false},
        {0.1f, "=", {0.1f}, true}, {5, "contains", {5}, false}, {5, "set", {5}, false},
        {5, "", {5}, false},       {5, "=", {}, false},         {5, "!=", {}, false},
        {5, "<", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.prop) + " " + c.op);
        EXPECT_EQ(Tests::TestNumeric(c.prop, c.op, c.values), c.fits);
    }
}

TEST(BaseConditionCheckerTest, StringOperatorsIgnoreAsciiCaseOnly) {
    struct Case {
        const char* prop;
        const char* op;
        std::vector<std::string> values;
        bool fits;
    };
    // One match is enough for "contains", so GALAXY carries the list beside pixel, while one match
    // defeats "not_contains", as sung does inside Samsung. Equality takes the whole text, so andro
    // does not equal Android. Texts have no ordering: Android < b is false even though a sorts
    // before b.
    const std::vector<Case> cases = {
        {"Android", "=", {"ios", "ANDROID"}, true},
        {"Android", "=", {"andro"}, false},
        {"Android", "!=", {"ios", "web"}, true},
        {"Android", "!=", {"ANDROID"}, false},
        {"Samsung Galaxy", "contains", {"pixel", "GALAXY"}, true},
        {"Samsung Galaxy", "contains", {"pixel"}, false},
        {"Samsung Galaxy", "not_contains", {"pixel", "emulator"}, true},
        {"Samsung Galaxy", "not_contains", {"sung"}, false},
        {"ÄPFEL", "=", {"äpfel"}, false},  // only ASCII letters change case
        {"ÄPFEL", "=", {"Äpfel"}, true},
        {"Android", "<", {"b"}, false},
        {"Android", "set", {"android"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prop) + " " + c.op);
        EXPECT_EQ(Tests::TestString(c.prop, c.op, c.values), c.fits);
    }
}

TEST(BaseConditionCheckerTest, VersionsAreNormalisedAndComparedPartByPartAsNumbers) {
    struct Normal {
        const char* text;
        const char* version;
    };
    // The first run of digits decides. In "1..2" the double dot ends it after 1, and in "build
    // 7.01 (3)" the 3 is not joined by a dot, so it is left out. Leading zeros survive here, as in
    // 7.01.0, and lose their meaning only when the parts are compared as numbers.
    for (const Normal& n :
         std::vector<Normal>{{"2.5-beta", "2.5.0"},
                             {"no digits", "0.0.0"},
                             {"", "0.0.0"},
                             {"1.2.3.4", "1.2.3"},
                             {"v10", "10.0.0"},
                             {"build 7.01 (3)", "7.01.0"},
                             {"1..2", "1.0.0"},
                             {"3.", "3.0.0"},
                             {"١٢.٣ 4.5", "4.5.0"}}) {  // Arabic-Indic digits are not digits
        EXPECT_EQ(Tests::GetCorrectVersionString(n.text), n.version) << n.text;
    }

    struct Case {
        const char* prop;
        const char* op;
        std::vector<std::string> values;
        bool fits;
    };
    // As texts 1.9.7 would sort after 1.10; as numbers 9 is below 10. 1.02 equals 1.2.0 because 02
    // and 2 are the same number and the missing part counts as 0. The twenty-digit major parts
    // exceed the 64-bit integer range and still have to differ by their last digit, so a
    // comparison through std::uint64_t would not do.
    const std::vector<Case> cases = {
        {"1.9.7", "<", {"1.10"}, true},
        {"1.10.0", "<", {"1.10"}, false},
        {"1.10.0", "<=", {"1.10"}, true},
        {"2.0", ">", {"1.99.99"}, true},
        {"1.2", ">=", {"1.2.1"}, false},
        {"1.02", "=", {"0.1", "1.2.0"}, true},
        {"1.2", "!=", {"1.2.0"}, false},
        {"1.2", "!=", {"1.3", "1.4"}, true},
        {"99999999999999999999.1", ">", {"99999999999999999998.9"}, true},
        {"1.2", "contains", {"1"}, false},
        {"1.2", "<", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prop) + " " + c.op);
        EXPECT_EQ(Tests::TestVersion(c.prop, c.op, c.values), c.fits);
    }
}

// A full segment record; the id is fixed at 1 because no expectation here depends on it. `option`
// names the context property and `condition` the operator.
JsonValue Segment(const char* type, JsonValue values, const char* option, const char* condition) {
    JsonValue segment = JsonValue::MakeObject();
    segment["id"] = 1;
    segment["type"] = type;
    segment["value"] = std::move(values);
    segment["option"] = option;
    segment["condition"] = condition;
    return segment;
}

// A full performed-event record, with `name` as the counter to look up and `count` as the number
// to compare it with.
JsonValue Event(const char* name, int count, const char* condition) {
    JsonValue event = JsonValue::MakeObject();
    event["id"] = 2;
    event["name"] = name;
    event["count"] = count;
    event["condition"] = condition;
    return event;
}

class SegmentCheckerTest : public ::testing::Test {
protected:
    // The values are picked for their kinds: idfa is present but null, session_number is whole,
    // ratio is a fraction, level_text is a number between blanks, vip is a bool. The name campaign
    // is left out on purpose by the tests that need an absent property, and purchase_success is
    // the one event with a counter.
    SegmentCheckerTest() {
        _context.Properties.insert_or_assign("os", "android");
        _context.Properties.insert_or_assign("os_version", "13");
        _context.Properties.insert_or_assign("idfa", nullptr);
        _context.Properties.insert_or_assign("device_vendor", "Samsung");
        _context.Properties.insert_or_assign("session_number", 3);
        _context.Properties.insert_or_assign("ratio", 0.5);
        _context.Properties.insert_or_assign("level_text", " 12 ");
        _context.Properties.insert_or_assign("vip", true);
        _context.EventCounters.insert_or_assign("purchase_success", 3);
    }

    // Parses the record anew on each call, so a malformed one would throw here before IsFit is
    // asked.
    bool Fits(const JsonValue& segment) const { return SegmentChecker(segment).IsFit(_context); }

    FitContext _context;
};

TEST_F(SegmentCheckerTest, SetAndNotSetLookOnlyAtTheNames) {
    EXPECT_TRUE(Fits(Segment("string", JsonValue::MakeArray(), "idfa", "set")))
        << "present, though it holds nothing";
    EXPECT_FALSE(Fits(Segment("string", JsonValue::MakeArray(), "idfa", "not_set")));
    // The type "whatever" does no harm, because the presence operators do not depend on the type.
    EXPECT_TRUE(Fits(Segment("whatever", JsonValue::MakeArray(), "campaign", "not_set")));
    EXPECT_FALSE(Fits(Segment("string", JsonValue::MakeArray(), "campaign", "set")));
}

TEST_F(SegmentCheckerTest, OtherOperatorsNeedValuesAndAPropertyThatHoldsSomething) {
    // The value x differs from every property used below, so "!=" would fit wherever the
    // comparison itself is reached; each false result comes from an earlier condition.
    JsonValue values = JsonValue::MakeArray();
    values.PushBack("x");
    EXPECT_FALSE(Fits(Segment("string", values, "idfa", "!="))) << "a property holding nothing is absent";
    EXPECT_FALSE(Fits(Segment("string", values, "campaign", "!=")));
    EXPECT_FALSE(Fits(Segment("string", JsonValue::MakeArray(), "os", "!=")));
    EXPECT_FALSE(Fits(Segment("string", values, "os", "")));
    EXPECT_TRUE(Fits(Segment("string", values, "os", "!=")));
    EXPECT_FALSE(Fits(Segment("boolean", values, "os", "!="))) << "an unknown type never fits";
}

TEST_F(SegmentCheckerTest, TypesReadTheirValues) {
    struct Case {
        const char* name;
        JsonValue segment;
        bool fits;
    };
    // The items of an initializer_list are const, so they are copied into the array.
    const auto list = [](std::initializer_list<JsonValue> items) {
        JsonValue array = JsonValue::MakeArray();
        for (const JsonValue& item : items) {
            array.PushBack(item);
        }
        return array;
    };
    // A property is converted to the type of the segment before the test. The text " 12 " reads as
    // the number 12 despite its blanks, and the bool vip gives no number but gives the text True,
    // which equals true once lower-cased. The number 3 becomes version 3.0.0, below 3.0.1. The
    // word three is no number, so even "!=" does not fit.
    const std::vector<Case> cases = {
        {"numeric whole", Segment("numeric", list({2.5}), "session_number", ">"), true},
        {"numeric fraction", Segment("numeric", list({1}), "ratio", "<"), true},
        {"numeric text property", Segment("numeric", list({12}), "level_text", "="), true},
        {"numeric text value", Segment("numeric", list({"3"}), "session_number", "="), true},
        {"numeric on a word", Segment("numeric", list({1}), "os", ">"), false},
        {"numeric on a bool", Segment("numeric", list({1}), "vip", "="), false},
        {"numeric with a word", Segment("numeric", list({"three"}), "session_number", "!="), false},
        {"string of a number", Segment("string", list({"3"}), "session_number", "="), true},
        {"string of a bool", Segment("string", list({"true"}), "vip", "="), true},
        {"string contains", Segment("string", list({"SUNG"}), "device_vendor", "contains"), true},
        {"version of a text", Segment("version", list({"12.1"}), "os_version", ">"), true},
        {"version of a number", Segment("version", list({"3.0.1"}), "session_number", "<"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Fits(c.segment), c.fits);
    }
}

TEST_F(SegmentCheckerTest, PerformedEventsCountTheTrackedEvents) {
    struct Case {
        const char* name;
        int count;
        const char* op;
        bool fits;
    };
    // An event without a counter is not taken as a count of 0: app_quit >= 0 is false, and only
    // "not_set" fits it. With 3 purchases, >= 3 fits and >= 4 does not. "set" is no operator for
    // events, so it fails even for a counted one.
    const std::vector<Case> cases = {
        {"purchase_success", 3, ">=", true}, {"purchase_success", 4, ">=", false},
        {"purchase_success", 3, "=", true},  {"purchase_success", 0, "not_set", false},
        {"app_quit", 0, "not_set", true},    {"app_quit", 0, ">=", false},
        {"app_quit", 0, "<", false},         {"purchase_success", 0, "set", false},
        {"purchase_success", 1, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.op + " " + std::to_string(c.count));
        EXPECT_EQ(PerformedEventChecker(Event(c.name, c.count, c.op)).IsFit(_context), c.fits);
    }
}

TEST_F(SegmentCheckerTest, AllChecksMustFitAndNoChecksFitEveryone) {
    ConditionsChecker none;
    none.SetupSegmentsCheckers(JsonValue::MakeArray());
    none.SetupPerformedEventCheckers(JsonValue::MakeArray());
    EXPECT_TRUE(none.IsFit(_context));

    JsonValue segments = JsonValue::MakeArray();
    segments.PushBack(Segment("string", JsonValue::MakeArray(), "os", "set"));
    JsonValue events = JsonValue::MakeArray();
    // The counter stands at 3, so > 2 holds and both lists fit together.
    events.PushBack(Event("purchase_success", 2, ">"));
    ConditionsChecker both;
    both.SetupSegmentsCheckers(segments);
    both.SetupPerformedEventCheckers(events);
    EXPECT_TRUE(both.IsFit(_context));
    // The second setup passes the old check along with the new one. The old one still fits, so the
    // false result is owed to app_quit, which has no counter.
    events.PushBack(Event("app_quit", 1, ">="));
    both.SetupPerformedEventCheckers(events);
    EXPECT_FALSE(both.IsFit(_context));
}

TEST(ConditionRecordTest, MalformedRecordsAreRefused) {
    JsonValue good = Segment("string", JsonValue::MakeArray(), "os", "set");
    EXPECT_NO_THROW(SegmentChecker{good});
    // Rebuilds the good record with one member left out at a time, which shows that each of the
    // five is required by itself.
    for (const char* member : {"id", "type", "value", "option", "condition"}) {
        SCOPED_TRACE(member);
        JsonValue bad = JsonValue::MakeObject();
        for (const auto& [name, value] : good.AsObject()) {
            if (name != member) {
                bad.Append(name, value);
            }
        }
        EXPECT_THROW(SegmentChecker{bad}, engine::JsonError);
    }
    // Presence is not enough: `value` has to be a list, and a single text is refused.
    JsonValue wrongKind = good;
    wrongKind["value"] = "os";
    EXPECT_THROW(SegmentChecker{wrongKind}, engine::JsonError);
    JsonValue event = Event("a", 1, ">");
    // The text "1" is not accepted as a number here, unlike numeric texts among the values of a
    // segment.
    event["count"] = "1";
    EXPECT_THROW(PerformedEventChecker{event}, engine::JsonError);
}

}  // namespace
}  // namespace game::OrbexSdk::Flexor
