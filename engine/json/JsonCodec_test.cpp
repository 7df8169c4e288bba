/*
 * Checks how JSON text becomes C++ records and back, using small sample records and enums. The
 * records list their fields in OwnFields and the enums get a name table from a macro; decoding,
 * encoding and error messages are all tested against those two descriptions. Several tests walk a
 * table of inputs and stream the row's name or text, so that a failing row can be told from the
 * rest. Flag enums come last, in a namespace of their own.
 */
#include "engine/json/JsonCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "engine/core/Format.h"
#include "engine/json/EnumNames.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonNumber.h"
#include "engine/json/JsonText.h"

namespace engine::json_test {

// Sequence jumps to 7, which leaves 2 to 6 without a name. The tests use 3 and 4 to check that
// such a value survives decoding and prints as its number.
enum class StandMode { MonoRepeated, Shuffle, Sequence = 7 };
ENGINE_ENUM_NAMES(StandMode, MonoRepeated, Shuffle, Sequence);

enum class ItemType { Trash, Customization, Food };
ENGINE_ENUM_NAMES(ItemType, Trash, Customization, Food);

// PlayAudio starts true and NextVideoOnClick false, so a default that was kept differs from one
// that was merely zeroed. The enum type is qualified because the member of the same name hides it
// inside the struct.
struct TVSetup {
    ENGINE_TYPE_NAME(TVSetup)
    json_test::StandMode StandMode = json_test::StandMode::MonoRepeated;
    bool NextVideoOnClick = false;
    bool PlayAudio = true;
    ENGINE_FIELDS(TVSetup);
    friend bool operator==(const TVSetup&, const TVSetup&) = default;
};

void TVSetup::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(StandMode));
    v(ENGINE_FIELD(NextVideoOnClick));
    v(ENGINE_FIELD(PlayAudio));
}

struct RewardDrop {
    ENGINE_TYPE_NAME(RewardDrop)
    json_test::ItemType Type = json_test::ItemType::Trash;
    int Weight = 1;
    ENGINE_FIELDS(RewardDrop);
    friend bool operator==(const RewardDrop&, const RewardDrop&) = default;
};

void RewardDrop::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Type));
    v(ENGINE_FIELD(Weight));
}

struct RewardServiceSetup {
    ENGINE_TYPE_NAME(RewardServiceSetup)
    int RatSpawnChance = 0;
    float Cooldown = 0.0f;
    std::string Title = "default";
    std::vector<RewardDrop> Drops = {RewardDrop{ItemType::Food, 9}};
    std::map<std::string, int> Limits;
    // Keeps insertion order, unlike the std::map above, which sorts by key. The tests rely on Food
    // staying ahead of Trash.
    tsl::ordered_map<ItemType, double> Scale;
    std::optional<int> Cap;
    ENGINE_FIELDS(RewardServiceSetup);
};

void RewardServiceSetup::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(RatSpawnChance));
    v(ENGINE_FIELD(Cooldown));
    v(ENGINE_FIELD(Title));
    v(ENGINE_FIELD(Drops));
    v(ENGINE_FIELD(Limits));
    v(ENGINE_FIELD(Scale));
    v(ENGINE_FIELD(Cap));
}

TEST(JsonCodec, DecodesRecordsByTheMatchingRules) {
    struct Case {
        const char* name;
        const char* text;
        TVSetup expected;
    };
    // The text "1" matches no name and is then read as the number 1, Shuffle; 3 is kept although
    // no name has it. Empty text and null both give a record with its defaults.
    const Case cases[] = {
        {"exact names",
         R"({"StandMode":1,"NextVideoOnClick":true,"PlayAudio":false})",
         {StandMode::Shuffle, true, false}},
        {"names in any case",
         R"({"standmode":7,"NEXTVIDEOONCLICK":true,"playAudio":false})",
         {StandMode::Sequence, true, false}},
        {"enum by name", R"({"StandMode":"Sequence"})", {StandMode::Sequence, false, true}},
        {"enum number as text", R"({"StandMode":"1"})", {StandMode::Shuffle, false, true}},
        {"enum number without a name", R"({"StandMode":3})", {static_cast<StandMode>(3), false, true}},
        {"unknown members ignored",
         R"({"Volume":0.5,"Extra":{"a":[1]},"PlayAudio":false})",
         {StandMode::MonoRepeated, false, false}},
        {"missing members keep the default", R"({})", {StandMode::MonoRepeated, false, true}},
        {"booleans as text",
         R"({"NextVideoOnClick":"True","PlayAudio":"false"})",
         {StandMode::MonoRepeated, true, false}},
        {"empty text", "", {StandMode::MonoRepeated, false, true}},
        {"null", " null ", {StandMode::MonoRepeated, false, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonCodec::Decode<TVSetup>(c.text), c.expected) << c.name;
    }
}

TEST(JsonCodec, DecodesNestedListsDictionariesAndOptionals) {
    // Several values arrive in another form: "12" is text for an int, 2 an integer for a float,
    // and the key "0" a number for ItemType::Trash. The null title gives an empty string, not
    // "default", since only a missing member keeps the default. The second drop has no weight and
    // so keeps 1.
    auto setup = JsonCodec::Decode<RewardServiceSetup>(R"({
        "ratSpawnChance": "12", "cooldown": 2, "title": null,
        "drops": [{"type": "Customization", "weight": 4}, {"type": 0}],
        "limits": {"b": 2, "a": 1},
        "scale": {"Food": 1.5, "0": 2},
        "cap": 5
    })");
    EXPECT_EQ(setup.RatSpawnChance, 12);
    EXPECT_FLOAT_EQ(setup.Cooldown, 2.0f);
    EXPECT_EQ(setup.Title, "");
    // A decoded list replaces the default contents instead of adding to them.
    EXPECT_EQ(setup.Drops, (std::vector<RewardDrop>{{ItemType::Customization, 4}, {ItemType::Trash, 1}}));
    EXPECT_EQ(setup.Limits, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
    // An ASSERT, because the next line dereferences begin(), which is invalid on an empty map.
    ASSERT_EQ(setup.Scale.size(), 2u);
    EXPECT_EQ(setup.Scale.begin()->first, ItemType::Food);
    EXPECT_EQ(setup.Scale.at(ItemType::Trash), 2.0);
    EXPECT_EQ(setup.Cap, 5);

    EXPECT_EQ(JsonCodec::Decode<RewardServiceSetup>(R"({"Cap":null})").Cap, std::nullopt);
    EXPECT_EQ(JsonCodec::Decode<std::vector<std::string>>(R"(["a","b"])"),
              (std::vector<std::string>{"a", "b"}));
    EXPECT_FLOAT_EQ(JsonCodec::Decode<float>("0.25"), 0.25f);
    EXPECT_EQ(JsonCodec::Decode<std::string>(R"("plain")"), "plain");
}

TEST(JsonCodec, BadInputThrowsNamingTheTypeAndMember) {
    struct Case {
        const char* text;
        std::vector<std::string> mentions;
    };
    // A mention may occur anywhere in the message. Enum names match by exact case, so "shuffle"
    // fails although a member name would match in any case. The last row is cut short and fails as
    // JSON text, so no member path is expected.
    const Case cases[] = {
        {R"({"StandMode":"Random"})", {"TVSetup.StandMode", "unknown name \"Random\" of StandMode"}},
        {R"({"StandMode":"shuffle"})", {"TVSetup.StandMode", "unknown name"}},
        {R"({"PlayAudio":3})", {"TVSetup.PlayAudio", "expected a boolean, found an integer (3)"}},
        {R"({"StandMode":1.5})", {"TVSetup.StandMode", "expected a number or a name"}},
        {R"({"StandMode":1e40})", {"TVSetup.StandMode"}},
        {R"([true])", {"TVSetup", "expected an object, found an array"}},
        {R"({"StandMode":1,)", {"invalid JSON"}},
    };
    for (const Case& c : cases) {
        try {
            JsonCodec::Decode<TVSetup>(c.text);
            // Reached when Decode returns without throwing; otherwise a row that wrongly decodes
            // would pass unnoticed.
            ADD_FAILURE() << "decoded: " << c.text;
        } catch (const JsonError& error) {
            for (const auto& mention : c.mentions) {
                EXPECT_NE(std::string(error.what()).find(mention), std::string::npos)
                    << c.text << " -> " << error.what();
            }
        }
    }

    // The path joins members, list indexes and map keys from the root. For "Gold" the member Type
    // belongs to RewardDrop and not to the root, so the message names that record too. 3000000000
    // is above the 32-bit limit of 2147483647, and 1e300 is above the largest float, about 3.4e38.
    const Case nested[] = {
        {R"({"Drops":[{},{"Type":"Gold"}]})",
         {"RewardServiceSetup.Drops[1].Type (member Type of RewardDrop)",
          "unknown name \"Gold\" of ItemType"}},
        {R"({"RatSpawnChance":3000000000})",
         {"RewardServiceSetup.RatSpawnChance", "out of the range of Int32"}},
        {R"({"RatSpawnChance":2.5})", {"RewardServiceSetup.RatSpawnChance", "expected an integer"}},
        {R"({"Cooldown":1e300})", {"RewardServiceSetup.Cooldown", "out of the range of Single"}},
        {R"({"Scale":{"Gold":1}})", {"RewardServiceSetup.Scale[\"Gold\"]", "is not a key of type ItemType"}},
        {R"({"Limits":[1]})", {"RewardServiceSetup.Limits", "expected an object"}},
        {R"({"Title":{}})", {"RewardServiceSetup.Title", "expected a string"}},
    };
    for (const Case& c : nested) {
        try {
            JsonCodec::Decode<RewardServiceSetup>(c.text);
            ADD_FAILURE() << "decoded: " << c.text;
        } catch (const JsonError& error) {
            for (const auto& mention : c.mentions) {
                EXPECT_NE(std::string(error.what()).find(mention), std::string::npos)
                    << c.text << " -> " << error.what();
            }
        }
    }
}

TEST(JsonCodec, EncodesPlainJsonInDeclarationOrder) {
    RewardServiceSetup setup;
    setup.RatSpawnChance = 3;
    setup.Cooldown = 0.1f;
    setup.Limits = {{"x", 1}};
    // Food goes in first although Trash has the lower number, so the expected text shows insertion
    // order. NaN has no JSON number form and is written as a string.
    setup.Scale = {{ItemType::Food, 2.0}, {ItemType::Trash, std::numeric_limits<double>::quiet_NaN()}};
    // Enum values are written as numbers, Food as 2, while enum keys are written as names. An
    // empty optional gives null instead of being left out.
    EXPECT_EQ(JsonCodec::Encode(setup),
              R"({"RatSpawnChance":3,"Cooldown":0.1,"Title":"default","Drops":[{"Type":2,"Weight":9}],)"
              R"("Limits":{"x":1},"Scale":{"Food":2.0,"Trash":"NaN"},"Cap":null})");

    auto back = JsonCodec::Decode<RewardServiceSetup>(JsonCodec::Encode(setup));
    // NaN is not equal to itself, so it needs isnan. Cooldown can be compared exactly, because the
    // text 0.1 narrows back to the same float.
    EXPECT_TRUE(std::isnan(back.Scale.at(ItemType::Trash)));
    EXPECT_EQ(back.Cooldown, 0.1f);
}

struct Sign {
    ENGINE_TYPE_NAME(Sign)
    enum class Shape { Round, Square };
    ENGINE_MEMBER_ENUM_NAMES(Shape, Round, Square);
    Shape shape = Shape::Round;
    ENGINE_FIELDS(Sign);
};

void Sign::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(shape));
}

TEST(JsonCodec, EnumNamesAreSharedWithTheLogFormatter) {
    EXPECT_EQ(JsonCodec::Decode<Sign>(R"({"shape":"Square"})").shape, Sign::Shape::Square);
    EXPECT_EQ(Format("{0}", Sign::Shape::Square), "Square");
    EXPECT_EQ(Format("{0}/{1}", StandMode::Sequence, ItemType::Food), "Sequence/Food");
    // A number without a name gives its digits. The reverse lookup is exact in case and returns
    // nullopt instead of throwing.
    EXPECT_EQ(EnumToString(static_cast<StandMode>(4)), "4");
    EXPECT_EQ(EnumFromString<ItemType>("Customization"), ItemType::Customization);
    EXPECT_EQ(EnumFromString<ItemType>("customization"), std::nullopt);
}

TEST(JsonText, TextFormsOfValues) {
    struct Case {
        JsonValue value;
        const char* text;
    };
    // The text form is not JSON for scalars: strings have no quotes, booleans are capitalised and
    // null is empty. Lists and objects stay JSON, indented by two spaces. The float is widened
    // first, since a plain cast of 0.1f would show the extra digits of its double value.
    const Case cases[] = {
        {JsonValue(3), "3"},
        {JsonValue(-50), "-50"},
        {JsonValue(0.5), "0.5"},
        {JsonValue(2.0), "2.0"},
        {JsonValue(static_cast<double>(WidenFloat(0.1f))), "0.1"},
        {JsonValue(true), "True"},
        {JsonValue(false), "False"},
        {JsonValue("text as is"), "text as is"},
        {JsonValue(), ""},
        {JsonValue::Parse(R"(["S","A"])"), "[\n  \"S\",\n  \"A\"\n]"},
        {JsonValue::Parse(R"({"Tier":"S","Weight":4})"), "{\n  \"Tier\": \"S\",\n  \"Weight\": 4\n}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonText(c.value), c.text);
    }
    // A record's fields, encoded once, then each member's text.
    JsonValue defaults = JsonCodec::ToJson(TVSetup{});
    EXPECT_EQ(JsonText(*defaults.Find("PlayAudio")), "True");
    // The enum was encoded as its number, so its text is not "MonoRepeated".
    EXPECT_EQ(JsonText(*defaults.Find("StandMode")), "0");
}

}  // namespace engine::json_test

namespace engine::flags_test {

enum class Axes { None = 0, X = 1, Y = 2, Z = 4 };
ENGINE_ENUM_NAMES(Axes, None, X, Y, Z);
// This operator is what makes Axes a flag enum. ItemType has none, hence the different IsFlags
// results below.
constexpr Axes operator|(Axes a, Axes b) {
    return static_cast<Axes>(static_cast<int>(a) | static_cast<int>(b));
}

TEST(JsonCodec, FlagEnumsReadAsAListOfNamesOrANumber) {
    struct Case {
        const char* text;
        int bits;
    };
    // List items are combined with OR: X and Z give 1 | 4 = 5, and Y with the number 4 gives 2 | 4
    // = 6. A single number or name works as for a plain enum.
    const Case cases[] = {{R"(["X", "Z"])", 5}, {"[]", 0}, {R"(["Y", 4])", 6}, {"3", 3}, {R"("Y")", 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(JsonCodec::Decode<Axes>(c.text)), c.bits) << c.text;
    }
    EXPECT_TRUE(static_cast<const EnumFieldType&>(FieldTypeOf<Axes>()).IsFlags());
    EXPECT_FALSE(static_cast<const EnumFieldType&>(FieldTypeOf<json_test::ItemType>()).IsFlags());
    EXPECT_THROW(JsonCodec::Decode<Axes>(R"(["X", "W"])"), JsonError);
    // A list is only for flags.
    EXPECT_THROW(JsonCodec::Decode<json_test::ItemType>(R"(["Trash", "Food"])"), JsonError);
}

}  // namespace engine::flags_test
