/*
 * Checks the save encoding in both directions: exact text for known values, and equality after a
 * trip through encoding and decoding. The small classes at the top declare their fields in
 * OwnFields, and their stable names are what the encoder writes as "$type" and the decoder looks
 * up in TypeRegistry. The round-trip tests go through RoundTrip, which wraps the item in a
 * Package, because a bare number or text has no "$type" to be decoded by. The remaining tests feed
 * hand-written text to Decode or expect Encode to refuse a value.
 */
#include "engine/json/TypeNamedJson.h"

#include <gtest/gtest.h>

#include "engine/core/ClockOverride.h"
#include "engine/core/FakeClock.h"
#include "engine/json/EnumNames.h"
#include "engine/json/JsonError.h"

namespace engine::typed_test {

// The order matters: values are written as numbers, so the expected texts hold 0 for Soft and 1
// for Hard.
enum class CurrencyType { Soft, Hard };
ENGINE_ENUM_NAMES(CurrencyType, Soft, Hard);

// As a value Cake is written as 2, but as a dictionary key Banana is written as "Banana"; the
// tests below rely on both forms.
enum class FoodItemType { Apple, Banana, Cake };
ENGINE_ENUM_NAMES(FoodItemType, Apple, Banana, Cake);

struct Currency {
    ENGINE_TYPE_NAME(Currency)
    typed_test::CurrencyType Type = typed_test::CurrencyType::Soft;
    int Amount = 0;
    ENGINE_FIELDS(Currency);
    friend bool operator==(const Currency&, const Currency&) = default;
};

// The order of these calls is the order of the members in the text, so swapping them would break
// the byte-for-byte test.
void Currency::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Type));
    v(ENGINE_FIELD(Amount));
}

// A save package: the item under "Item", named after the item's type.
template <class T>
struct Package {
    T Item{};
    // The name is computed because each item type needs its own: Package<std::vector<Currency>>
    // answers "Package<List<Currency>>". With one name for all packages, the registry would find
    // two C++ types claiming it and answer null.
    static std::string FieldTypeName() { return "Package<" + FieldTypeOf<T>().Name() + ">"; }
    ENGINE_FIELDS(Package);
};

template <class T>
void Package<T>::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Item));
}

struct Position {
    ENGINE_TYPE_NAME(Position)
    int type = 0;
    Vector3 position;
    ENGINE_FIELDS(Position);
    friend bool operator==(const Position&, const Position&) = default;
};

void Position::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(type));
    v(ENGINE_FIELD(position));
}

struct DummySavingData {
    ENGINE_TYPE_NAME(DummySavingData)
    std::string id;
    Vector3 orbitRotation;
    std::vector<Position> pivotPositions;
    // An empty optional is still written, as null, rather than left out of the record.
    std::optional<DateTime> lastUse;
    ENGINE_FIELDS(DummySavingData);
    friend bool operator==(const DummySavingData&, const DummySavingData&) = default;
};

void DummySavingData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(id));
    v(ENGINE_FIELD(orbitRotation));
    v(ENGINE_FIELD(pivotPositions));
    v(ENGINE_FIELD(lastUse));
}

class IModifier {
public:
    ENGINE_TYPE_NAME(IModifier)
    virtual ~IModifier() = default;
    // Being pure virtual, this keeps IModifier from being created, so a list element must name a
    // concrete class in its "$type".
    virtual void Fields(FieldVisitor& v) = 0;
    virtual float Apply(float value) const = 0;
};

class AddModifier : public IModifier {
public:
    ENGINE_TYPE_NAME(AddModifier)
    float Amount = 0;
    DateTime Expires;
    ENGINE_FIELDS(AddModifier);
    float Apply(float value) const override { return value + Amount; }
};

void AddModifier::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Amount));
    v(ENGINE_FIELD(Expires));
}
// Lets an AddModifier stand where a pointer to IModifier belongs. Without the registration the
// decoder would refuse it, as it refuses Currency in the test of bad texts.
ENGINE_REGISTER_DERIVED(AddModifier, IModifier);

class ScaleModifier : public IModifier {
public:
    ENGINE_TYPE_NAME(ScaleModifier)
    float Factor = 1;
    std::vector<std::string> Sources;
    ENGINE_FIELDS(ScaleModifier);
    float Apply(float value) const override { return value * Factor; }
};

void ScaleModifier::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Factor));
    v(ENGINE_FIELD(Sources));
}
ENGINE_REGISTER_DERIVED(ScaleModifier, IModifier);

// A class with fields but no declared stable name.
struct Unnamed {
    int x = 0;
    ENGINE_FIELDS(Unnamed);
};

void Unnamed::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(x));
}

// Sends an item through the encoding inside a Package and returns what came back. `text`, when
// given, receives the encoding before decoding starts. The result is also encoded again and must
// give the same text, which notices a difference that the item's own operator== does not compare.
template <class T>
T RoundTrip(const T& item, std::string* text = nullptr) {
    Package<T> package{item};
    std::string encoded = TypeNamedJson::Encode(package);
    if (text != nullptr) {
        *text = encoded;
    }
    TypedValue decoded = TypeNamedJson::Decode(encoded);
    auto back = decoded.As<Package<T>>();
    if (back == nullptr) {
        // ASSERT macros return without a value and cannot be used in a function that returns T.
        // The failure is recorded by hand instead, and an empty T goes back to the caller.
        ADD_FAILURE() << "decoded as another class: " << encoded;
        return T{};
    }
    EXPECT_EQ(TypeNamedJson::Encode(*back), encoded);
    return back->Item;
}

const DateTime NOON_UTC(2024, 3, 1, 12, 30, 5, 250, DateTimeKind::Utc);

TEST(TypeNamedJson, CurrencyPackageByteForByte) {
    Package<std::vector<Currency>> package{{{CurrencyType::Soft, 100}, {CurrencyType::Hard, 5}}};
    const std::string expected =
        R"({"$type":"Package<List<Currency>>","Item":{"$type":"List<Currency>","$values":[)"
        R"({"$type":"Currency","Type":0,"Amount":100},{"$type":"Currency","Type":1,"Amount":5}]}})";
    EXPECT_EQ(TypeNamedJson::Encode(package), expected);

    TypedValue decoded = TypeNamedJson::Decode(expected);
    ASSERT_NE(decoded.Type(), nullptr);
    EXPECT_EQ(decoded.Type()->Name(), "Package<List<Currency>>");
    auto back = decoded.As<Package<std::vector<Currency>>>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Item, package.Item);
    // A decoded package is neither a Package of ints nor registered as derived from one, so As
    // answers null instead of casting the pointer to an unrelated class.
    EXPECT_EQ(decoded.As<Package<std::vector<int>>>(), nullptr);
}

TEST(TypeNamedJson, PlainItemsAndTheirText) {
    std::string text;
    EXPECT_EQ(RoundTrip(true, &text), true);
    EXPECT_EQ(text, R"({"$type":"Package<Boolean>","Item":true})");
    EXPECT_EQ(RoundTrip(-42, &text), -42);
    // Needs more than 32 bits, and must come out as plain digits without an exponent.
    EXPECT_EQ(RoundTrip(std::int64_t{638'000'000'000'000'000}, &text), 638'000'000'000'000'000);
    EXPECT_EQ(text, R"({"$type":"Package<Int64>","Item":638000000000000000})");
    EXPECT_EQ(RoundTrip(std::string("quote \" and \\ é"), &text), "quote \" and \\ é");
    // The float nearest to 1.1 is about 1.10000002, yet the shortest text that reads back as the
    // same float is 1.1.
    EXPECT_EQ(RoundTrip(1.1f, &text), 1.1f);
    EXPECT_EQ(text, R"({"$type":"Package<Single>","Item":1.1})");
    EXPECT_EQ(RoundTrip(FoodItemType::Cake, &text), FoodItemType::Cake);
    EXPECT_EQ(text, R"({"$type":"Package<FoodItemType>","Item":2})");

    EXPECT_EQ(RoundTrip(NOON_UTC, &text), NOON_UTC);
    EXPECT_EQ(text, R"({"$type":"Package<DateTime>","Item":"2024-03-01T12:30:05.250Z"})");
    // A tick is 100 nanoseconds, so 1234 of them turn .250 into .2501234. The fraction grows from
    // three digits to seven when milliseconds cannot hold it.
    DateTime precise(NOON_UTC.Ticks() + 1234, DateTimeKind::Utc);
    DateTime back = RoundTrip(precise, &text);
    EXPECT_EQ(back, precise);
    EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
    EXPECT_NE(text.find("\"2024-03-01T12:30:05.2501234Z\""), std::string::npos) << text;

    // A local time keeps its kind and instant through its offset.
    ClockOverride clock(std::make_shared<FakeClock>(NOON_UTC, TimeSpan::FromHours(2)));
    // The clock override fixes the local offset at two hours, so the expected +02:00 does not
    // depend on the time zone of the machine running the test.
    DateTime local(2024, 7, 1, 8, 0, 0, 0, DateTimeKind::Local);
    DateTime localBack = RoundTrip(local, &text);
    EXPECT_NE(text.find("\"2024-07-01T08:00:00.000+02:00\""), std::string::npos) << text;
    EXPECT_EQ(localBack, local);
    EXPECT_EQ(localBack.Kind(), DateTimeKind::Local);
}

TEST(TypeNamedJson, ListsAndDictionariesRoundTrip) {
    std::string text;
    // The empty text and the one with a comma show that neither disturbs the borders between
    // elements.
    std::vector<std::string> names{"a", "", "c,d"};
    EXPECT_EQ(RoundTrip(names), names);

    std::vector<FoodItemType> found{FoodItemType::Cake, FoodItemType::Apple};
    EXPECT_EQ(RoundTrip(found, &text), found);
    EXPECT_NE(text.find(R"({"$type":"List<FoodItemType>","$values":[2,0]})"), std::string::npos) << text;

    // Banana is inserted before Apple although its number is higher. The expected text keeps that
    // insertion order, so neither sorting by number nor by name would pass.
    tsl::ordered_map<FoodItemType, int> food{{FoodItemType::Banana, 3}, {FoodItemType::Apple, 1}};
    EXPECT_EQ(RoundTrip(food, &text), food);
    EXPECT_NE(text.find(R"({"$type":"Dictionary<FoodItemType,Int32>","Banana":3,"Apple":1})"),
              std::string::npos)
        << text;

    tsl::ordered_map<std::string, DateTime> applied{{"offer_b", NOON_UTC}, {"offer_a", NOON_UTC.AddDays(1)}};
    EXPECT_EQ(RoundTrip(applied, &text), applied);
    EXPECT_NE(text.find(R"("offer_b":"2024-03-01T12:30:05.250Z","offer_a":"2024-03-02T12:30:05.250Z")"),
              std::string::npos)
        << text;

    tsl::ordered_map<std::string, bool> flags{{"isLollipopInteracted", true}, {"x", false}};
    EXPECT_EQ(RoundTrip(flags), flags);
    // This key would collide with the "$type" member that the dictionary itself starts with, so
    // encoding has to throw rather than write text with two meanings.
    tsl::ordered_map<std::string, std::string> clash{{"$type", "List<Currency>"}};
    EXPECT_THROW(TypeNamedJson::Encode(Package<decltype(clash)>{clash}), JsonError);

    tsl::ordered_map<std::string, Currency> wallets{{"main", {CurrencyType::Hard, 7}}};
    EXPECT_EQ(RoundTrip(wallets), wallets);

    DummySavingData dummy{"dummy-1", {0.5f, 90, -1e-3f}, {{1, {1, 2, 3}}, {2, {-0.25f, 0, 8}}}, NOON_UTC};
    // The default-made second element has no lastUse, which is where the "lastUse":null checked
    // below comes from.
    std::vector<DummySavingData> dummies{dummy, DummySavingData{}};
    EXPECT_EQ(RoundTrip(dummies, &text), dummies);
    EXPECT_NE(text.find(R"("orbitRotation":{"$type":"Vector3","x":0.5,"y":90.0,"z":-0.001})"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("lastUse":null)"), std::string::npos) << text;
}

TEST(TypeNamedJson, InterfaceTypedListComesBackWithEachConcreteClass) {
    auto add = std::make_shared<AddModifier>();
    add->Amount = 0.5f;
    add->Expires = NOON_UTC;
    auto scale = std::make_shared<ScaleModifier>();
    scale->Factor = 2;
    scale->Sources = {"sleep"};
    // The null in the middle must keep its place: the list comes back with three elements and the
    // scale modifier still at index 2.
    std::vector<std::shared_ptr<IModifier>> modifiers{add, nullptr, scale};

    std::string text;
    auto back = RoundTrip(modifiers, &text);
    // The list is named after the interface, while each element that is not null carries the name
    // of its own class.
    EXPECT_NE(text.find(R"({"$type":"List<IModifier>","$values":[{"$type":"AddModifier","Amount":0.5,)"),
              std::string::npos)
        << text;
    ASSERT_EQ(back.size(), 3u);
    auto* backAdd = dynamic_cast<AddModifier*>(back[0].get());
    auto* backScale = dynamic_cast<ScaleModifier*>(back[2].get());
    ASSERT_NE(backAdd, nullptr);
    ASSERT_NE(backScale, nullptr);
    EXPECT_EQ(back[1], nullptr);
    EXPECT_EQ(backAdd->Expires, NOON_UTC);
    EXPECT_EQ(backScale->Sources, scale->Sources);
    // The virtual calls run on the decoded objects: 1 + 0.5 is 1.5, and 1.5 * 2 is 3.
    EXPECT_FLOAT_EQ(backScale->Apply(backAdd->Apply(1.0f)), 3.0f);
}

TEST(TypeNamedJson, OnlyRegisteredNamesDecode) {
    (void)FieldTypeOf<Package<std::vector<std::shared_ptr<IModifier>>>>();
    // The FieldTypeOf call above makes this package type known without encoding one, so the cases
    // using this prefix fail at their element and not at the outer name. The prefix leaves the
    // list and two records open, hence the "]}}" that ends each of those cases.
    const char* list = R"({"$type":"Package<List<IModifier>>","Item":{"$type":"List<IModifier>","$values":[)";
    struct Case {
        std::string text;
        // Only a part of the error message, so the rest of its wording may change freely.
        std::string mention;
    };
    // Each text breaks one rule: an unknown or absent name, a known class of the wrong kind, an
    // interface with no class named, a list of another element type, a bad enum name, absent
    // "$values" or broken JSON. The "Gems" case also pins the path to the failing field.
    const Case cases[] = {
        {R"({"$type":"System.Diagnostics.Process","Item":1})",
         "unknown \"$type\" \"System.Diagnostics.Process\""},
        {R"({"Item":true})", "starting with \"$type\""},
        {"[1,2]", "starting with \"$type\""},
        {std::string(list) + R"({"$type":"EvilModifier","Amount":1}]}})",
         "unknown \"$type\" \"EvilModifier\""},
        {std::string(list) + R"({"$type":"Currency","Amount":1}]}})",
         "\"Currency\" is not a kind of IModifier"},
        {std::string(list) + R"({"Amount":1}]}})", "IModifier cannot be created"},
        {R"({"$type":"Package<List<Currency>>","Item":{"$type":"List<Int32>","$values":[]}})",
         "\"List<Int32>\" where a List<Currency> belongs"},
        {R"({"$type":"Package<List<Currency>>","Item":{"$type":"List<Currency>","$values":[{"Type":"Gems"}]}})",
         "Package<List<Currency>>.Item[0].Type (member Type of Currency): unknown name \"Gems\""},
        {R"({"$type":"Package<List<Currency>>","Item":{"$type":"List<Currency>"}})", "\"$values\""},
        {R"({"$type":"Package<Boolean>","Item":tru})", "invalid JSON"},
    };
    for (const Case& c : cases) {
        try {
            TypeNamedJson::Decode(c.text);
            ADD_FAILURE() << "decoded: " << c.text;
        } catch (const JsonError& error) {
            // A failed check here does not stop the loop, so one run reports on all the texts.
            EXPECT_NE(std::string(error.what()).find(c.mention), std::string::npos)
                << c.text << " -> " << error.what();
        }
    }
}

TEST(TypeNamedJson, NullAndUnnamedTypes) {
    // A JSON null has no "$type", and needs none, because there is no object to build.
    EXPECT_TRUE(TypeNamedJson::Decode("null").IsNull());
    EXPECT_EQ(TypeNamedJson::Encode(TypedValue()), "null");
    // The package's name contains the item's, so an item without a stable name makes the whole
    // package impossible to name.
    EXPECT_THROW(TypeNamedJson::Encode(Package<Unnamed>{}), JsonError);
    EXPECT_FALSE(FieldTypeOf<std::vector<Unnamed>>().IsStable());
    // The list type has been made by this point, but the registry enters only stable types by
    // name, so the lookup still finds nothing.
    EXPECT_EQ(TypeRegistry::FindByName(FieldTypeOf<std::vector<Unnamed>>().Name()), nullptr);
}

}  // namespace engine::typed_test
