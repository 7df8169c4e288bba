/*
 * Checks how feature appliers read their texts and what they then grant, using the real currency
 * and saving services over a temporary directory and a clock that moves only when a test moves it.
 * The base fixture builds appliers directly and watches the currency balance. The derived one goes
 * through the factory and records items in a fake stock. Each grant uses a fresh applier, so the
 * daily limits can only come from the saved data that the appliers share.
 */
#include "game/Monetisation/OffersSystem/Features/FeatureAppliers.h"

#include <gtest/gtest.h>

#include "engine/core/ClockOverride.h"
#include "engine/core/FakeClock.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/di/SignalBus.h"
#include "game/Core/Currency/CurrencyService.h"
#include "game/Core/Services/Saving/SavingService.h"
#include "game/Core/Signals/AppStateChangeSignal.h"
#include "game/Monetisation/OffersSystem/Features/EnumOfferItemStock.h"
#include "game/Monetisation/OffersSystem/Features/FeatureAppliersFactory.h"
#include "game/Monetisation/OffersSystem/Features/OfferItemsGranter.h"
#include "game/Monetisation/OffersSystem/OfferJson.h"
#include "game/Utils/Testing/TempDir.h"

namespace game::OffersSystem::Features {
namespace {

using Core::Currency::CurrencyType;

// The gap before Plum matters: 5 is a valid item number while 3 names no member and must be
// refused.
enum class Fruit { None = 0, Apple = 1, Pear = 2, Plum = 5 };
ENGINE_ENUM_NAMES(Fruit, None, Apple, Pear, Plum);

// A stock that records what it is given.
class FruitStock final : public EnumOfferItemStock<Fruit> {
public:
    // Kept in grant order with repeats, so tests can compare the whole sequence.
    std::vector<Fruit> Granted;

protected:
    void GrantItem(Fruit item) override { Granted.push_back(item); }
};

const engine::DateTime START(2026, 3, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc);

class AppliersTest : public ::testing::Test {
protected:
    AppliersTest() : _clockOverride(_clock) {
        // The time is set before the services start, so nothing they do at start-up sees another
        // instant.
        _clock->SetUtcNow(START);
        _bus->DeclareSignal<Core::Signals::AppStateChangeSignal>();
        engine::Task<void> start = _saving->Bootstrap();
        _currency->Initialize();
    }
    // One grant of a hard-currency-by-day feature with this text; the hard balance after it.
    int Daily(const std::string& value) {
        // SetValue must run before Apply, because it supplies both the Id that selects the window
        // and the amount.
        CurrencyByDayApplier applier(*_saving, _currency, CurrencyType::HARD);
        applier.SetValue(value);
        engine::Task<void> grant = applier.Apply(Offer{});
        // Nothing here awaits the task, so the balance read next is only meaningful if the grant
        // finished at once.
        EXPECT_TRUE(grant.IsCompletedSuccessfully());
        return _currency->GetCurrencyAmount(CurrencyType::HARD);
    }
    // A negative value moves the clock back.
    void Hours(double hours) { _clock->Advance(engine::TimeSpan::FromHours(hours)); }

    // Declaration order counts from here on: the override needs the clock, saving needs the bus
    // and the directory, and currency needs saving. Destruction runs in reverse, so the directory
    // outlives the services.
    std::shared_ptr<engine::FakeClock> _clock = std::make_shared<engine::FakeClock>();
    engine::ClockOverride _clockOverride;
    engine::LogCapture _log;
    Utils::Testing::TempDir _dir;
    std::shared_ptr<engine::SignalBus> _bus = std::make_shared<engine::SignalBus>();
    std::shared_ptr<Core::Services::Saving::SavingService> _saving =
        engine::MakeWith<Core::Services::Saving::SavingService>(
            _bus, std::make_shared<engine::Preferences>(_dir.Path()));
    std::shared_ptr<Core::Currency::CurrencyService> _currency =
        engine::MakeWith<Core::Currency::CurrencyService>(
            std::static_pointer_cast<Core::Services::Saving::ISavingService>(_saving));
};

TEST_F(AppliersTest, CurrencyFromItsText) {
    // A minus sign is accepted. Empty text, a fraction, a word and 99999999999, which is above the
    // 32-bit maximum of 2147483647, are refused. Only the reading is tested; no grant is applied.
    for (const auto& [text, ok] : std::vector<std::pair<std::string, bool>>{{"500", true},
                                                                            {"-20", true},
                                                                            {"", false},
                                                                            {"5.5", false},
                                                                            {"lots", false},
                                                                            {"99999999999", false}}) {
        CurrencyFeatureApplier applier(_currency, CurrencyType::SOFT);
        if (ok) {
            EXPECT_NO_THROW(applier.SetValue(text)) << text;
        } else {
            EXPECT_THROW(applier.SetValue(text), std::invalid_argument) << text;
        }
    }
}

TEST_F(AppliersTest, TheDailyWindow) {
    const std::string daily = R"({"Id": "daily", "Amount": 20})";
    const int start = _currency->GetCurrencyAmount(CurrencyType::HARD);
    EXPECT_EQ(Daily(daily), start + 20) << "an Id never seen grants at once";
    Hours(23.99);
    EXPECT_EQ(Daily(daily), start + 20);
    EXPECT_EQ(Daily(R"({"Id": "daily", "Amount": 5})"), start + 20)
        << "another offer, the same Id: one window";
    EXPECT_EQ(Daily(R"({"Id": "other", "Amount": 5})"), start + 25) << "a new Id at once";
    // Now exactly 24 hours after the first grant, which shows that the limit itself already allows
    // a new one. The balance is 20 + 5 + 20 = 45 above the start.
    Hours(0.01);
    EXPECT_EQ(Daily(daily), start + 45) << "24 hours after the last grant";
    // The last "daily" grant was at START + 24 h and the clock now reads START - 6 h, so the
    // elapsed time is negative and nothing is granted.
    Hours(-30);  // the device clock set back
    EXPECT_EQ(Daily(daily), start + 45);
    // START - 6 h + 53.99 h is START + 47.99 h, still 23.99 hours after the last grant; the next
    // step makes it 24.01.
    Hours(53.99);
    EXPECT_EQ(Daily(daily), start + 45);
    Hours(0.02);
    EXPECT_EQ(Daily(daily), start + 65);

    EXPECT_EQ(Daily(R"({"Amount": 20})"), start + 65) << "no Id, no grant";
    EXPECT_TRUE(_log.Contains("has no Id"));
}

class ItemAppliersTest : public AppliersTest {
protected:
    // Only Food gets a stock, which leaves the other kinds free for the missing stock test.
    ItemAppliersTest() { _granter->Register(OfferItemKind::Food, _stock); }

    // The applier the factory makes for a feature of this type and Value (the catalogue's JSON value).
    std::unique_ptr<IFeatureApplier> Make(FeatureType type, const std::string& valueJson) {
        Feature feature;
        feature.type = type;
        feature.SetValue(engine::JsonValue::Parse(valueJson));
        return _factory->Create(feature);
    }
    std::vector<Fruit> Grant(FeatureType type, const std::string& valueJson) {
        // Drops the items of earlier calls, so the result holds this grant alone.
        _stock.Granted.clear();
        std::unique_ptr<IFeatureApplier> applier = Make(type, valueJson);
        engine::Task<void> grant = applier->Apply(Offer{});
        EXPECT_TRUE(grant.IsCompletedSuccessfully());
        return _stock.Granted;
    }

    // Declared before the granter, which keeps only a pointer to it, so the stock is destroyed
    // after the granter.
    FruitStock _stock;
    std::shared_ptr<OfferItemsGranter> _granter = std::make_shared<OfferItemsGranter>();
    // The arguments follow the order of the factory's Uses list. The two nulls are the
    // subscription and advert services, so these tests make no features of those kinds.
    std::shared_ptr<FeatureAppliersFactory> _factory = engine::MakeWith<FeatureAppliersFactory>(
        std::static_pointer_cast<Core::Currency::ICurrencyService>(_currency), nullptr, nullptr,
        std::static_pointer_cast<Core::Services::Saving::ISavingService>(_saving),
        std::static_pointer_cast<IOfferItemsGranter>(_granter));
};

TEST_F(ItemAppliersTest, ItemListsFromTheirText) {
    using F = Fruit;
    struct Case {
        std::string value;
        std::vector<Fruit> granted;
    };
    // List order and repeats are kept, and 5 resolves to Plum, so the second case gives Pear,
    // Plum, Pear.
    for (const Case& c : {Case{R"(["Apple", "Pear"])", {F::Apple, F::Pear}},
                          Case{R"(["Pear", 5, "Pear"])", {F::Pear, F::Plum, F::Pear}},
                          Case{R"("[\"Apple\"]")", {F::Apple}},  // the list as a text
                          Case{"[]", {}}, Case{"null", {}}}) {
        EXPECT_EQ(Grant(FeatureType::FoodSet, c.value), c.granted) << c.value;
    }
    // The failure comes from Make, before any grant, so the valid "Apple" beside "Banana" is not
    // handed out either.
    for (const std::string bad : {R"(["Apple", "Banana"])", "[3]", R"("Apple")", R"({"Apple": 1})", "7"}) {
        EXPECT_THROW(Make(FeatureType::FoodSet, bad), std::exception) << bad;
    }
}

TEST_F(ItemAppliersTest, ItemKindsNeedTheirStockInPlay) {
    // The random kinds get a list instead of a record here. With a stock that would quietly grant
    // nothing, so the throw shows that a missing stock is reported first.
    for (const FeatureType type : {FeatureType::CustomizationItems, FeatureType::SoapSet,
                                   FeatureType::RandomSoap, FeatureType::RandomSoapByDay}) {
        EXPECT_THROW(Make(type, R"(["Apple"])"), MissingStockError) << ToString(type);
    }
    std::unique_ptr<IFeatureApplier> made = Make(FeatureType::FoodSet, R"(["Apple"])");
    // Apply looks the stock up again instead of relying on the one found while reading.
    _granter->Unregister(OfferItemKind::Food, _stock);  // the scene went between reading and granting
    EXPECT_THROW(static_cast<void>(made->Apply(Offer{})), MissingStockError);
    EXPECT_TRUE(_stock.Granted.empty());

    FruitStock later;
    _granter->Register(OfferItemKind::Soap, _stock);
    _granter->Register(OfferItemKind::Soap, later);
    _granter->Unregister(OfferItemKind::Soap, _stock);  // an earlier stock going leaves the later one
    EXPECT_EQ(_granter->FindStock(OfferItemKind::Soap), &later);
}

TEST_F(ItemAppliersTest, RandomDrawsFromTheirRecord) {
    using F = Fruit;
    // With a single item in the list the draws have one possible outcome, so no seed is needed.
    EXPECT_EQ(Grant(FeatureType::RandomFood, R"({"FoodTypes": ["Pear"], "Count": 3})"),
              (std::vector<Fruit>{F::Pear, F::Pear, F::Pear}));
    for (const std::string nothing :
         {R"({"FoodTypes": [], "Count": 3})", R"({"FoodTypes": ["Pear"], "Count": 0})",
          R"({"FoodTypes": ["Pear"], "Count": -2})", R"({"foodtypes": ["Kiwi"], "count": 2})", R"("lots")",
          "[1, 2]"}) {
        EXPECT_TRUE(Grant(FeatureType::RandomFood, nothing).empty()) << nothing;
    }
    // Independent draws from a seeded source: repeatable, and every item can come.
    const std::string many = R"({"FoodTypes": ["Apple", "Pear", 5], "count": 30})";
    // Seeding again with the same number restarts the sequence, so both grants must draw the same
    // items.
    engine::Random::InitState(7);
    const std::vector<Fruit> first = Grant(FeatureType::RandomFood, many);
    engine::Random::InitState(7);
    EXPECT_EQ(Grant(FeatureType::RandomFood, many), first);
    ASSERT_EQ(first.size(), 30u);
    // If the three items are equally likely, 30 draws miss one of them about twice in 100000
    // seeds, and the fixed seed keeps the outcome the same on each run.
    for (const Fruit fruit : {F::Apple, F::Pear, F::Plum}) {
        EXPECT_NE(std::find(first.begin(), first.end(), fruit), first.end()) << ToString(fruit);
    }
}

TEST_F(ItemAppliersTest, RandomByDayShareTheDailyWindow) {
    const std::string daily = R"({"Id": "basket", "FoodTypes": ["Apple"], "Count": 2})";
    EXPECT_EQ(Grant(FeatureType::RandomFoodByDay, daily).size(), 2u);
    Hours(23.99);
    EXPECT_TRUE(Grant(FeatureType::RandomFoodByDay, daily).empty());
    const int hard = _currency->GetCurrencyAmount(CurrencyType::HARD);
    // The window belongs to the Id and not to the feature type, so the item grant 23.99 hours ago
    // also blocks currency.
    EXPECT_EQ(Daily(R"({"Id": "basket", "Amount": 20})"), hard)
        << "a currency grant of the same Id shares it";
    // The refused attempts did not restart the window: 24 hours count from the first grant.
    Hours(0.01);
    EXPECT_EQ(Grant(FeatureType::RandomFoodByDay, daily).size(), 2u);
    EXPECT_TRUE(Grant(FeatureType::RandomFoodByDay, R"({"FoodTypes": ["Apple"], "Count": 2})").empty())
        << "no Id, no grant";
}

}  // namespace
}  // namespace game::OffersSystem::Features
