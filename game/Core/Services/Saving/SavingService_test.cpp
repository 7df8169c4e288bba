/*
 * Runs SavingService on a real preferences store in a temporary directory and compares exact
 * stored texts, so a change of the save format shows up here. The fixture plays a run of the game:
 * a test takes and changes packages, LoseFocus saves them, and Restart opens a new store and
 * service on the same directory. Bad texts and key lists are planted directly in the store, and
 * are flushed first when a restart has to see them. The small types at the top supply the kinds of
 * items to save.
 */
#include "game/Core/Services/Saving/SavingService.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/core/LogCapture.h"
#include "engine/json/EnumNames.h"
#include "engine/json/FieldTraits.h"
#include "game/Utils/Testing/TempDir.h"

namespace game::Core::Services::Saving {
namespace {

// A field stores the number (HARD is 1), while a dictionary key stores the name, as the expected
// texts below show.
enum class CurrencyType { SOFT, HARD };
ENGINE_ENUM_NAMES(CurrencyType, SOFT, HARD);

// Has no value for 99 or -1, which the bad texts below rely on.
enum class Place { STREET = 1, BATHROOM = 2, MALL = 3 };
ENGINE_ENUM_NAMES(Place, STREET, BATHROOM, MALL);

struct Currency {
    // This name is what stored texts carry as "$type", so the expected texts depend on it.
    ENGINE_TYPE_NAME(Currency)
    CurrencyType Type = CurrencyType::SOFT;
    int Amount = 0;
    ENGINE_FIELDS(Currency);
    friend bool operator==(const Currency&, const Currency&) = default;
};

// The order of the calls is the order of the members in the stored text: Type, then Amount.
void Currency::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Type));
    v(ENGINE_FIELD(Amount));
}

// Items are held by pointer to this base, so loading has to find the concrete class from the
// stored name.
class IModifier {
public:
    ENGINE_TYPE_NAME(IModifier)
    virtual ~IModifier() = default;
    // ENGINE_FIELDS supplies the override in the derived classes.
    virtual void Fields(engine::FieldVisitor& v) = 0;
};

class TimedModifier final : public IModifier {
public:
    ENGINE_TYPE_NAME(TimedModifier)
    float Impact = 0;
    engine::DateTime Expires;
    ENGINE_FIELDS(TimedModifier);
};

void TimedModifier::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Impact));
    v(ENGINE_FIELD(Expires));
}
// Lets a stored "TimedModifier" be made where an IModifier is expected.
ENGINE_REGISTER_DERIVED(TimedModifier, IModifier);

// A modifier without a stable class name: it cannot be written with type names.
class UnnamedModifier final : public IModifier {
public:
    int x = 0;
    ENGINE_FIELDS(UnnamedModifier);
};

void UnnamedModifier::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(x));
}

// Each test gets its own directory and a service that is not started yet: the first GetPackage or
// an explicit Bootstrap starts it.
class SavingServiceTest : public ::testing::Test {
protected:
    SavingServiceTest() { MakeService(); }

    void MakeService() {
        _bus = std::make_shared<engine::SignalBus>();
        // Declared before the service exists, because its Bootstrap subscribes to this signal.
        _bus->DeclareSignal<Signals::AppStateChangeSignal>();
        _service = engine::MakeWith<SavingService>(_bus, _prefs);
    }
    // A new run on the same store.
    void Restart() {
        // A new Preferences object reads the directory again, so changes must have been flushed to
        // be seen.
        _prefs = std::make_shared<engine::Preferences>(_dir.Path());
        MakeService();
    }
    // The false is HasFocus, the one value on which the service saves.
    void LoseFocus() { _bus->Fire(Signals::AppStateChangeSignal(false)); }
    std::string Stored(const std::string& key) { return _prefs->GetString("savedKeys/" + key, "<none>"); }

    // Declared first because the initializer of _prefs uses its path; it is also destroyed last,
    // after the store and the service.
    Utils::Testing::TempDir _dir;
    std::shared_ptr<engine::Preferences> _prefs = std::make_shared<engine::Preferences>(_dir.Path());
    std::shared_ptr<engine::SignalBus> _bus;
    std::shared_ptr<SavingService> _service;
};

TEST_F(SavingServiceTest, FirstRunWritesThePackageAndAKeyListBeginningWithAComma) {
    _service->Bootstrap().Forget();
    auto currency = _service->GetPackage<std::vector<Currency>>("SavingCurrency", {});
    currency->Item() = {{CurrencyType::SOFT, 100}, {CurrencyType::HARD, 5}};
    LoseFocus();

    // The item type appears twice, in the container's class name and in the item's own "$type";
    // the list's elements sit under "$values".
    EXPECT_EQ(Stored("SavingCurrency"),
              R"({"$type":"SaveContainer<List<Currency>>","Item":{"$type":"List<Currency>","$values":[)"
              R"({"$type":"Currency","Type":0,"Amount":100},{"$type":"Currency","Type":1,"Amount":5}]}})");
    // Split at the comma, this gives an empty key and SavingCurrency; Load skips the empty one.
    EXPECT_EQ(_prefs->GetString("savedKeys/__dic_keys__"), ",SavingCurrency");
    // The list's empty first key never had a package: nothing is written for it.
    EXPECT_EQ(Stored(""), "<none>");

    // Flushed: a new store on the same file sees it.
    Restart();
    auto back = _service->GetPackage<std::vector<Currency>>("SavingCurrency", {});
    ASSERT_EQ(back->Item().size(), 2u);
    EXPECT_EQ(back->Item()[1], (Currency{CurrencyType::HARD, 5}));
}

// Covers a flag, text, a date, two dictionaries and a list of polymorphic pointers, each under its
// own key.
TEST_F(SavingServiceTest, ItemKindsComeBackUnchangedAfterARestart) {
    const engine::DateTime noon(2024, 3, 1, 12, 30, 5, 250, engine::DateTimeKind::Utc);
    using Dates = tsl::ordered_map<std::string, engine::DateTime>;
    using ByEnum = tsl::ordered_map<CurrencyType, int>;
    using Modifiers = std::vector<std::shared_ptr<IModifier>>;
    {
        _service->GetPackage<bool>("flag", false)->SetItem(true);
        _service->GetPackage<std::string>("text", "")->SetItem("a \"quoted\" text");
        _service->GetPackage<engine::DateTime>("when", {})->SetItem(noon);
        // Item returns a reference, so an edit in place is saved without SetItem.
        _service->GetPackage<Dates>("dates", {})->Item()["pipe"] = noon;
        _service->GetPackage<ByEnum>("byEnum", {})->Item()[CurrencyType::HARD] = 3;
        auto modifier = std::make_shared<TimedModifier>();
        // A quarter is exact in binary, so the value read back can be compared with plain
        // equality.
        modifier->Impact = 0.25f;
        modifier->Expires = noon;
        _service->GetPackage<Modifiers>("Modifiers", {})->Item().push_back(modifier);
        LoseFocus();
    }
    EXPECT_EQ(Stored("byEnum"), R"({"$type":"SaveContainer<Dictionary<CurrencyType,Int32>>","Item":)"
                                R"({"$type":"Dictionary<CurrencyType,Int32>","HARD":3}})");
    // Keys are listed in the order in which they were first asked for.
    EXPECT_EQ(_prefs->GetString("savedKeys/__dic_keys__"), ",flag,text,when,dates,byEnum,Modifiers");

    Restart();
    // The defaults passed from here on differ from what was stored, so a package that was not read
    // would fail the check.
    EXPECT_TRUE(_service->GetPackage<bool>("flag", false)->Item());
    EXPECT_EQ(_service->GetPackage<std::string>("text", "")->Item(), "a \"quoted\" text");
    EXPECT_EQ(_service->GetPackage<engine::DateTime>("when", {})->Item(), noon);
    EXPECT_EQ(_service->GetPackage<Dates>("dates", {})->Item().at("pipe"), noon);
    EXPECT_EQ(_service->GetPackage<ByEnum>("byEnum", {})->Item().at(CurrencyType::HARD), 3);
    auto modifiers = _service->GetPackage<Modifiers>("Modifiers", {})->Item();
    ASSERT_EQ(modifiers.size(), 1u);
    // Succeeds only if loading made the concrete class behind the base pointer.
    auto* timed = dynamic_cast<TimedModifier*>(modifiers[0].get());
    ASSERT_NE(timed, nullptr);
    EXPECT_EQ(timed->Impact, 0.25f);
    EXPECT_EQ(timed->Expires, noon);
}

TEST_F(SavingServiceTest, OneKeyOneHandleAndUnchangedDefaultsAreWritten) {
    auto first = _service->GetPackage<int>("count", 7);
    // The package already exists, so 99 is dropped and the item stays 7.
    auto second = _service->GetPackage<int>("count", 99);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(second->Item(), 7);
    first->SetItem(8);
    EXPECT_EQ(second->Item(), 8);
    // ResetPackage goes through GetPackage and then SetItem, so handles given out earlier see the
    // new 1.
    EXPECT_EQ(_service->ResetPackage<int>("count", 1).get(), first.get());
    EXPECT_EQ(first->Item(), 1);
    // Nobody changes this one, yet it is written: a save covers every package made, not only
    // changed ones.
    _service->GetPackage<int>("untouched", 42);
    LoseFocus();
    EXPECT_EQ(Stored("untouched"), R"({"$type":"SaveContainer<Int32>","Item":42})");
}

// A saved record of every kind of number.
struct Spot {
    ENGINE_TYPE_NAME(Spot)
    Place Where = Place::STREET;
    float Height = 0;
    int Count = 0;
    ENGINE_FIELDS(Spot);
    friend bool operator==(const Spot&, const Spot&) = default;
};

void Spot::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Where));
    v(ENGINE_FIELD(Height));
    v(ENGINE_FIELD(Count));
}

// Puts raw member text inside an otherwise correct package, so a case can plant one wrong value:
// "Count":1 becomes a Spot whose only stored member is Count.
std::string SpotText(const std::string& members) {
    return R"({"$type":"SaveContainer<Spot>","Item":{"$type":"Spot",)" + members + "}}";
}

// A stored package that is empty, does not decode, or holds another type than asked for: a warning with
// the key and the reason, the default to the caller, and the old text kept aside before the default is
// written; the other packages are read as stored.
TEST_F(SavingServiceTest, ABadPackageGivesItsDefaultAndKeepsItsTextAside) {
    struct Case {
        // Printed with a failed check to tell which case it was.
        const char* name;
        std::string stored;
        const char* reason;  // part of the warning
    };
    // The integer cases sit just past the limits: 2147483648 is one above the largest Int32 and
    // -2147483649 one below the smallest. 9223372036854775808 is one above the largest 64-bit
    // integer, so it is refused as no integer at all rather than as out of range. The last case
    // decodes well; its warning comes from GetPackage, not from Load.
    const Case cases[] = {
        {"empty", "", "is empty"},
        {"cut short", R"({"$type":"SaveContainer<Spot>","Item":)", "invalid JSON"},
        {"cut inside a number", R"({"$type":"SaveContainer<Spot>","Item":{"$type":"Spot","Count":12)",
         "invalid JSON"},
        {"unknown class", R"({"$type":"SaveContainer<GoneClass>","Item":{"$type":"GoneClass"}})",
         "unknown \"$type\" \"SaveContainer<GoneClass>\""},
        {"enum outside its table", SpotText(R"("Where":99)"), "99 is not a value of Place"},
        {"unknown enum name", SpotText(R"("Where":"MOON")"), "unknown name \"MOON\" of Place"},
        {"text for a number", SpotText(R"("Height":"high")"), "expected a number"},
        {"object for a number", SpotText(R"("Count":{"a":1})"), "expected an integer"},
        {"NaN", SpotText(R"("Height":"NaN")"), "expected a finite number"},
        {"Infinity", SpotText(R"("Height":"Infinity")"), "expected a finite number"},
        {"-Infinity", SpotText(R"("Height":"-Infinity")"), "expected a finite number"},
        {"1e308 for a float", SpotText(R"("Height":1e308)"), "out of the range of Single"},
        {"int beyond 32 bits", SpotText(R"("Count":2147483648)"), "2147483648 is out of the range of Int32"},
        {"int below 32 bits", SpotText(R"("Count":-2147483649)"), "out of the range of Int32"},
        {"int beyond 64 bits", SpotText(R"("Count":9223372036854775808)"), "expected an integer"},
        {"1e308 for an int", SpotText(R"("Count":1e308)"), "expected an integer"},
        {"huge number text", SpotText("\"Count\":\"" + std::string(100000, '9') + "\""),
         "expected an integer"},
        {"deeply nested",
         R"({"$type":"SaveContainer<Spot>","Item":)" + std::string(5000, '[') + std::string(5000, ']') + "}",
         "nesting deeper than"},
        {"another type", R"({"$type":"SaveContainer<Int32>","Item":3})",
         "holds SaveContainer<Int32>, not SaveContainer<Spot>"},
    };
    // Differs from Spot{} in every field, so the checks can tell the caller's default from an
    // empty record.
    const Spot fallback{Place::MALL, 1.5f, 2};
    // MALL is written as its number, 3.
    const std::string savedFallback = SpotText(R"("Where":3,"Height":1.5,"Count":2)");
    for (const Case& c : cases) {
        // Also removes the copy kept by the previous case, so each case finds the name "spot" free
        // again.
        _prefs->DeleteAll();
        // The list matches the two planted packages, so no rebuild adds a warning to the single
        // one counted below.
        _prefs->SetString("savedKeys/__dic_keys__", ",spot,other");
        _prefs->SetString("savedKeys/spot", c.stored);
        _prefs->SetString("savedKeys/other", R"({"$type":"SaveContainer<Int32>","Item":8})");
        ASSERT_TRUE(_prefs->Save());
        Restart();
        // Starts after Restart but before Bootstrap, so it catches what loading reports.
        engine::LogCapture log;
        _service->Bootstrap().Forget();
        LoseFocus();  // a save before anyone asks keeps the text as it is
        // In the last case the package did decode and is written again, giving the same text.
        EXPECT_EQ(Stored("spot"), c.stored) << c.name;

        std::shared_ptr<ISaveContainer<Spot>> spot;
        EXPECT_NO_THROW(spot = _service->GetPackage<Spot>("spot", fallback)) << c.name;
        ASSERT_NE(spot, nullptr);
        EXPECT_EQ(spot->Item(), fallback) << c.name;
        // Exactly one: for a text that does not decode, Load warns and GetPackage then adds only
        // an info line; for another type, only GetPackage warns.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << c.name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "package \"spot\"")) << c.name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.reason)) << c.name;
        // A bad neighbour must not cost this package its value.
        EXPECT_EQ(_service->GetPackage<int>("other", 0)->Item(), 8) << c.name;
        LoseFocus();

        // Shows that both the default and the copy reached the disk.
        Restart();
        EXPECT_EQ(Stored("spot"), savedFallback) << c.name;
        // Checked apart from the text, since in the empty case the text alone would not prove that
        // a copy exists.
        EXPECT_TRUE(_prefs->HasKey("savedKeys.broken/spot")) << c.name;
        EXPECT_EQ(_prefs->GetString("savedKeys.broken/spot"), c.stored) << c.name;
        EXPECT_EQ(_prefs->GetString("savedKeys.broken/__dic_keys__"), ",spot") << c.name;
        // Asks with a different default, so getting the fallback means that it was read from the
        // store.
        EXPECT_EQ(_service->GetPackage<Spot>("spot", Spot{})->Item(), fallback) << c.name;
    }

    // A second bad text for the same key does not replace the first one kept.
    const std::string second = SpotText(R"("Where":-1)");
    _prefs->SetString("savedKeys/spot", second);
    ASSERT_TRUE(_prefs->Save());
    Restart();
    EXPECT_EQ(_service->GetPackage<Spot>("spot", Spot{})->Item(), Spot{});
    // The plain name still holds the Int32 package of the last case.
    EXPECT_EQ(_prefs->GetString("savedKeys.broken/spot"), cases[std::size(cases) - 1].stored);
    // "spot" holds a different text, so the search moves on to n = 2.
    EXPECT_EQ(_prefs->GetString("savedKeys.broken/spot#2"), second);
}

// An owner that finds its decoded item beyond the game's limits reports it: a warning and the stored text
// kept aside before the mended item is written.
TEST_F(SavingServiceTest, APackageReportedDamagedByItsOwnerKeepsItsTextAside) {
    // Decodes without trouble as an int; only the owner knows that a negative count is wrong.
    const std::string stored = R"({"$type":"SaveContainer<Int32>","Item":-5})";
    _prefs->SetString("savedKeys/__dic_keys__", ",coins");
    _prefs->SetString("savedKeys/coins", stored);
    // Also starts the service, which ReportDamaged needs to reach the stored text.
    auto coins = _service->GetPackage<int>("coins", 0);
    engine::LogCapture log;
    // Must come before the focus loss: once 0 is written, the text with -5 would be gone from its
    // key.
    _service->ReportDamaged("coins", "holds -5; it reads as 0");
    coins->SetItem(0);
    LoseFocus();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "package \"coins\" holds -5; it reads as 0; its text "
                             "is kept as \"savedKeys.broken/coins\""));
    EXPECT_EQ(_prefs->GetString("savedKeys.broken/coins"), stored);
    EXPECT_EQ(Stored("coins"), R"({"$type":"SaveContainer<Int32>","Item":0})");
}

// The key list is an index of the stored packages: when it is lost or damaged, it is rebuilt from them and
// every package keeps its value.
TEST_F(SavingServiceTest, ALostOrDamagedKeyListIsRebuiltFromTheStoredPackages) {
    // Each case saves three packages, swaps the list for its own, and expects the given list after
    // the next start.
    struct Case {
        const char* name;
        const char* list;  // nullptr: no list stored
        const char* rebuilt;
    };
    // The order of first use. A list rebuilt for a lost key comes out sorted by character code,
    // capitals first, hence TUTORIAL before currentLocation; dropping only the ghost key keeps the
    // order of the others.
    const char* intact = ",SavingCurrency,currentLocation,TUTORIAL";
    const Case cases[] = {
        {"intact", intact, intact},
        {"missing", nullptr, ",SavingCurrency,TUTORIAL,currentLocation"},
        {"empty", "", ",SavingCurrency,TUTORIAL,currentLocation"},
        {"garbage", "\x01\x02garbage", ",SavingCurrency,TUTORIAL,currentLocation"},
        {"one key lost", ",SavingCurrency,TUTORIAL", ",SavingCurrency,TUTORIAL,currentLocation"},
        {"a key without a package", ",SavingCurrency,ghost,currentLocation,TUTORIAL", intact},
    };
    for (const Case& c : cases) {
        _prefs->DeleteAll();
        ASSERT_TRUE(_prefs->Save());
        Restart();
        _service->GetPackage<std::vector<Currency>>("SavingCurrency", {})
            ->SetItem({{CurrencyType::SOFT, 4321}, {CurrencyType::HARD, 777}});
        _service->GetPackage<Place>("currentLocation", Place::STREET)->SetItem(Place::MALL);
        _service->GetPackage<int>("TUTORIAL", 0)->SetItem(5);
        LoseFocus();
        // Confirms the starting point before the list is replaced.
        ASSERT_EQ(_prefs->GetString("savedKeys/__dic_keys__"), intact);
        if (c.list != nullptr) {
            _prefs->SetString("savedKeys/__dic_keys__", c.list);
        } else {
            _prefs->DeleteKey("savedKeys/__dic_keys__");
        }
        ASSERT_TRUE(_prefs->Save());

        Restart();
        engine::LogCapture log;
        _service->Bootstrap().Forget();
        // A missing list counts as empty here and so differs from the rebuilt one; only the intact
        // case is equal and expects no warning.
        const bool damaged = std::string(c.rebuilt) != (c.list != nullptr ? c.list : "");
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), damaged ? 1u : 0u) << c.name;
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "\"savedKeys\": the key list"), damaged) << c.name;
        // Already true after Bootstrap, before any save of this run.
        EXPECT_EQ(_prefs->GetString("savedKeys/__dic_keys__"), c.rebuilt) << c.name;
        auto currency = _service->GetPackage<std::vector<Currency>>("SavingCurrency", {});
        EXPECT_EQ(currency->Item(),
                  (std::vector<Currency>{{CurrencyType::SOFT, 4321}, {CurrencyType::HARD, 777}}))
            << c.name;
        // The default is STREET, so MALL can only come from the stored package.
        EXPECT_EQ(_service->GetPackage<Place>("currentLocation", Place::STREET)->Item(), Place::MALL)
            << c.name;
        EXPECT_EQ(_service->GetPackage<int>("TUTORIAL", 0)->Item(), 5) << c.name;
        LoseFocus();

        // Saved again and read by the next start, without a warning.
        Restart();
        // A new capture, so that the warning of the first start is not counted again.
        engine::LogCapture next;
        EXPECT_EQ(_service->GetPackage<Place>("currentLocation", Place::STREET)->Item(), Place::MALL)
            << c.name;
        EXPECT_EQ(next.Count(engine::LogLevel::Warning), 0u) << c.name;
        EXPECT_EQ(_prefs->GetString("savedKeys/__dic_keys__"), c.rebuilt) << c.name;
    }
}

// Tries two ways to fail, a class without a name and a number that is not finite, and after each
// expects the text of the first save.
TEST_F(SavingServiceTest, APackageThatFailsToEncodeKeepsItsLastGoodText) {
    using Modifiers = std::vector<std::shared_ptr<IModifier>>;
    auto modifiers = _service->GetPackage<Modifiers>("Modifiers", {});
    modifiers->Item().push_back(std::make_shared<TimedModifier>());
    auto fine = _service->GetPackage<int>("fine", 2);
    LoseFocus();
    const std::string good = Stored("Modifiers");
    ASSERT_NE(good, "<none>");

    // An element of a class that cannot be written with type names.
    modifiers->Item().push_back(std::make_shared<UnnamedModifier>());
    // Changed in the same save as the failing package, to show that the others are still written.
    fine->SetItem(3);
    engine::LogCapture log;
    LoseFocus();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_EQ(Stored("Modifiers"), good);
    EXPECT_EQ(Stored("fine"), R"({"$type":"SaveContainer<Int32>","Item":3})");

    // A number that is not finite is not written: it would read back into every later run.
    modifiers->Item().pop_back();
    // After pop_back the one element left is the TimedModifier, so the static_cast holds.
    static_cast<TimedModifier&>(*modifiers->Item().front()).Impact = std::numeric_limits<float>::quiet_NaN();
    LoseFocus();
    // The same capture goes on counting: one warning from the unnamed class and one from this
    // save.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "only finite numbers are saved"));
    EXPECT_EQ(Stored("Modifiers"), good);
}

TEST_F(SavingServiceTest, GetPackageBeforeBootstrapStartsTheServiceOnce) {
    // No flush is needed: the service shares this Preferences object and has not read it yet.
    _prefs->SetString("savedKeys/__dic_keys__", ",n");
    _prefs->SetString("savedKeys/n", R"({"$type":"SaveContainer<Int32>","Item":4})");
    auto n = _service->GetPackage<int>("n", 0);
    EXPECT_EQ(n->Item(), 4);
    n->SetItem(6);
    _service->Bootstrap().Forget();  // neither reloads nor subscribes again
    // Two subscriptions would make each focus loss save twice.
    EXPECT_EQ(_bus->SubscriberCount<Signals::AppStateChangeSignal>(), 1u);
    // A reload would have brought back the stored 4.
    EXPECT_EQ(_service->GetPackage<int>("n", 0)->Item(), 6);

    // Gaining focus saves nothing, so the store still holds 4 while the item is 6.
    _bus->Fire(Signals::AppStateChangeSignal(true));
    EXPECT_EQ(Stored("n"), R"({"$type":"SaveContainer<Int32>","Item":4})");
    LoseFocus();
    EXPECT_EQ(Stored("n"), R"({"$type":"SaveContainer<Int32>","Item":6})");
}

}  // namespace
}  // namespace game::Core::Services::Saving
