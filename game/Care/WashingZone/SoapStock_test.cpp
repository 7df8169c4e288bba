/*
 * Checks the soap stock, the purchase service above it and the world soap that feeds it, with
 * in-memory fakes around them. The two later fixtures derive from SoapStockTest, so the three
 * groups share one way of building a repository over a fake save. A test calls MakeRepository, or
 * MakeService which calls it, before it touches `repository`. `changes` counts the repository's
 * model events and is set back by hand where a test makes several repositories.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/di/Uses.h"
#include "engine/json/JsonCodec.h"
#include "game/Care/WashingZone/SoapCollectable.h"
#include "game/Care/WashingZone/Testing_test.h"
#include "game/Care/WashingZone/WashingItemsService.h"
#include "game/Care/WashingZone/WashingRepository.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/World/GameLocations/WorldObject.h"

namespace game::WashingZone {
namespace {

using Core::Currency::CurrencyType;

// Holds the fake save, the repository built over it and the event counter. The save is a separate
// member, so a test can swap in a new one before it builds the next repository.
class SoapStockTest : public ::testing::Test {
protected:
    // The repository over the package as saved (the default model when `saved` is empty).
    void MakeRepository(std::optional<WashingModel> saved = std::nullopt) {
        // Asking for the package with `*saved` as its first value plants it in the fake, which
        // makes a package once per key. The repository then finds that stock under the same key.
        // If the fake already holds the key, `saved` has no effect.
        if (saved) {
            saving->GetPackage<WashingModel>(WashingModel::WASHING_SAVE_KEY, *saved);
        }
        repository = engine::MakeWith<WashingRepository>(saving);
        repository->Initialize();
        // Subscribed after Initialize, so `changes` counts the events of the test's own calls and
        // none raised while loading.
        repository->OnModelChange().Add([this] { ++changes; });
    }
    // Writes the stock as text in list order, such as "BLUE:2 LIME:1". One comparison then covers
    // order, amounts and absent kinds, because an item at zero still shows as "LIME:0" while a
    // missing one doesn't show.
    std::string Stock() {
        std::string out;
        for (const WashingModelItem& item : repository->GetModelItems()) {
            out += (out.empty() ? "" : " ") + ToString(item.SoapType) + ":" + std::to_string(item.Amount);
        }
        return out;
    }

    std::shared_ptr<Testing::MemorySavingService> saving = std::make_shared<Testing::MemorySavingService>();
    std::shared_ptr<WashingRepository> repository;
    int changes = 0;
};

// With no saved package the list must hold a zero item for all the kinds, in the order of the
// enum, rather than being empty.
TEST_F(SoapStockTest, AFreshStockListsTheElevenKindsInOrderAtZero) {
    MakeRepository();
    EXPECT_EQ(Stock(),
              "BLUE:0 KING:0 LEMON:0 LIME:0 ORANGE:0 HEART:0 PAPER:0 RAINBOW:0 SNOW:0 TURTLE:0 UFO:0");
}

// The saved list has two items and no UFO, so the first add puts UFO:1 at the end and raises one
// event. The second add must find that item and give 1 + 3 = 4, not append a second UFO.
TEST_F(SoapStockTest, AddingAKindTheSavedStockLacksAppendsItWithOneEvent) {
    MakeRepository(WashingModel{{{SoapType::BLUE, 2}, {SoapType::LIME, 1}}});
    repository->AddSoap(SoapType::UFO, 1);
    EXPECT_EQ(Stock(), "BLUE:2 LIME:1 UFO:1");
    EXPECT_EQ(changes, 1);
    repository->AddSoap(SoapType::UFO, 3);
    EXPECT_EQ(Stock(), "BLUE:2 LIME:1 UFO:4") << "a kind is found by its first item";
}

// GetSoap is all or nothing: a request larger than the amount held returns false, takes nothing
// and raises no event.
TEST_F(SoapStockTest, GetSoapTakesOnlyWhatTheStockHas) {
    struct Case {
        const char* name;
        WashingModel saved;
        int request;
        bool result;
        const char* stock;
        int events;
    };
    // The request is for LIME in all the cases. Taking 2 of 2 leaves the item in the list at zero,
    // while asking 3 of 2 leaves both in place instead of handing out what there is. A kind
    // missing from the list is refused and isn't added by the attempt.
    const std::vector<Case> cases = {
        {"none left", {{{SoapType::LIME, 0}}}, 1, false, "LIME:0", 0},
        {"two left", {{{SoapType::LIME, 2}}}, 1, true, "LIME:1", 1},
        {"exactly enough", {{{SoapType::LIME, 2}}}, 2, true, "LIME:0", 1},
        {"more than held", {{{SoapType::LIME, 2}}}, 3, false, "LIME:2", 0},
        {"kind not in the stock", {{{SoapType::BLUE, 5}}}, 1, false, "BLUE:5", 0},
    };
    for (const Case& c : cases) {
        // A new save is needed per case, because the old one keeps its LIME package and would
        // ignore the next case's stock. The counter is shared by the repositories, so it restarts
        // too.
        saving = std::make_shared<Testing::MemorySavingService>();
        changes = 0;
        MakeRepository(c.saved);
        EXPECT_EQ(repository->GetSoap(SoapType::LIME, c.request), c.result) << c.name;
        EXPECT_EQ(Stock(), c.stock) << c.name;
        EXPECT_EQ(changes, c.events) << c.name;
    }
}

// A round trip through JSON must keep the kinds, their amounts and their order.
TEST_F(SoapStockTest, TheSavedStockWritesAndReadsTheKinds) {
    WashingModel model{{{SoapType::UFO, 3}, {SoapType::KING, 1}}};
    const WashingModel back = engine::JsonCodec::Decode<WashingModel>(engine::JsonCodec::Encode(model));
    ASSERT_EQ(back.Soaps.size(), 2u);
    EXPECT_EQ(back.Soaps[0].SoapType, SoapType::UFO);
    EXPECT_EQ(back.Soaps[0].Amount, 3);
    // Here the kind comes as the number 9 instead of a name and must read as TURTLE. Renumbering
    // the enum would therefore change the meaning of such data.
    const WashingModel byNumber =
        engine::JsonCodec::Decode<WashingModel>(R"({"Soaps": [{"SoapType": 9, "Amount": 4}]})");
    ASSERT_EQ(byNumber.Soaps.size(), 1u);
    EXPECT_EQ(byNumber.Soaps[0].SoapType, SoapType::TURTLE) << "a kind's number reads too";
}

class SoapPurchaseTest : public SoapStockTest {
protected:
    // Builds the service over a fresh repository. An empty `served` leaves the remote text as it
    // was, so a test that served something earlier still has it. The text is stored before the
    // service is made and initialized, which lets the service see it from the start.
    std::shared_ptr<WashingItemsService> MakeService(const std::string& served) {
        MakeRepository();
        if (!served.empty()) {
            remote->values["soapPurchaseData"] = served;
        }
        auto service =
            engine::MakeWith<WashingItemsService>(remote, currency, exchanger, repository, defaults);
        service->Initialize();
        return service;
    }

    std::shared_ptr<Testing::TextRemoteConfig> remote = std::make_shared<Testing::TextRemoteConfig>();
    std::shared_ptr<Testing::FakeCurrency> currency = std::make_shared<Testing::FakeCurrency>();
    std::shared_ptr<Testing::FakeExchanger> exchanger = std::make_shared<Testing::FakeExchanger>();
    std::shared_ptr<Configs::RemoteConfigDefaults> defaults =
        std::make_shared<Configs::RemoteConfigDefaults>();
};

// A covered price is subtracted and one soap is added. A price above the balance changes neither,
// and the exchanger is opened with the missing part.
TEST_F(SoapPurchaseTest, APurchasePaysTheListedPriceOrOpensTheExchangerWithTheShortfall) {
    struct Case {
        const char* name;
        const char* prices;
        CurrencyType currency;
        int balance;
        SoapType kind;
        bool bought;
        int balanceAfter;
        std::vector<int> exchanger;
    };
    const char* king = R"([{"Type": "KING", "Soft": true, "Amount": 30}])";
    const char* hard = R"([{"Type": 10, "Soft": false, "Amount": 5}])";
    // With a price of 30, a balance of 20 asks the exchanger for 30 - 20 = 10, and 45 leaves 15.
    // SNOW isn't in the list, so it costs nothing and is bought with a balance of 0. Type 10 is
    // UFO at 5 hard: 2 held gives a shortfall of 3, and exactly 5 held is enough and leaves 0.
    const std::vector<Case> cases = {
        {"soft price above the balance", king, CurrencyType::SOFT, 20, SoapType::KING, false, 20, {10}},
        {"soft price covered", king, CurrencyType::SOFT, 45, SoapType::KING, true, 15, {}},
        {"no record: free in hard currency", king, CurrencyType::HARD, 0, SoapType::SNOW, true, 0, {}},
        {"hard price above the balance", hard, CurrencyType::HARD, 2, SoapType::UFO, false, 2, {3}},
        {"hard price covered", hard, CurrencyType::HARD, 5, SoapType::UFO, true, 0, {}},
    };
    for (const Case& c : cases) {
        // The new save starts the stock at zero, so the amount checked at the end is what this
        // case bought. The exchanger's list grows with each call and has to be emptied as well.
        saving = std::make_shared<Testing::MemorySavingService>();
        currency->balances = {{c.currency, c.balance}};
        exchanger->shown.clear();
        auto service = MakeService(c.prices);
        EXPECT_EQ(service->TryPurchaseSoap(c.kind), c.bought) << c.name;
        EXPECT_EQ(currency->GetCurrencyAmount(c.currency), c.balanceAfter) << c.name;
        EXPECT_EQ(exchanger->shown, c.exchanger) << c.name;
        EXPECT_EQ(service->GetSoapAmount(c.kind), c.bought ? 1 : 0) << c.name;
    }
}

// A served list is taken as a whole or not at all.
TEST_F(SoapPurchaseTest, AServedListThatDoesNotDecodeFallsBackToTheDefaultsWithAnError) {
    defaults->soapPurchaseData =
        engine::JsonValue::Parse(R"([{"Type": "LIME", "Soft": true, "Amount": 40}])");
    // Four ways to be unusable: broken JSON, an object where a list is expected, an empty list and
    // an unknown kind. Each must give the single default record and log its own error, which is
    // why the log capture is made inside the loop.
    for (const char* served : {"{not json", R"({"Type": "LIME"})", "[]", R"([{"Type": "NO_SUCH"}])"}) {
        engine::LogCapture log;
        auto service = MakeService(served);
        ASSERT_EQ(service->GetSoapPurchaseDataSet().size(), 1u) << served;
        EXPECT_EQ(service->GetSoapPurchaseDataSet()[0].Amount, 40) << served;
        EXPECT_TRUE(service->GetSoapPurchaseDataSet()[0].Soft) << served;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "soapPurchaseData")) << served;
    }
    engine::LogCapture log;
    // Two records name LIME, so the price is the first one's 7 and not 9. The second record has no
    // "Soft" field, and the list still loads without an error.
    auto service =
        MakeService(R"([{"Type": "LIME", "Soft": false, "Amount": 7}, {"Type": "LIME", "Amount": 9}])");
    EXPECT_EQ(WashingItemsService::PriceOf(service->GetSoapPurchaseDataSet(), SoapType::LIME).Amount, 7)
        << "a good served list is used, its first record of a kind counts";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// A world soap on an object with its world object id and click.
class SoapCollectableTest : public SoapStockTest {
protected:
    // Builds the soap on an inactive object and activates it last, so that its id and services are
    // in place when its startup code runs. The soap may switch its object off again during that
    // activation, as happens for an id that was already taken.
    SoapCollectable& MakeSoap(const std::string& id) {
        engine::GameObject& object = engine::GameObject::Create("WorldSoap");
        object.SetActive(false);
        object.AddComponent<GameLocations::WorldObject>().SetId(id);
        auto& click = object.AddComponent<Cat::PropsInteraction::ClickableObject>();
        // The click gets an empty input service and its input relation is turned off, so these
        // tests need no input state.
        engine::InjectWith(click, std::shared_ptr<InputRelated::IInputStateService>());
        click.SetInputRelation(false);
        auto& soap = object.AddComponent<SoapCollectable>();
        engine::InjectWith(soap, restore, std::static_pointer_cast<IWashingRepository>(repository));
        object.SetActive(true);
        return soap;
    }
    // Adds up float steps of 0.02, so rounding may cause one frame more than the exact quotient.
    // The tests check well before or after the moments they care about.
    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += 0.02f) {
            runtime.Frame(0.02f);
        }
    }

    engine::Runtime runtime;
    std::shared_ptr<Testing::MemoryRestoreService> restore =
        std::make_shared<Testing::MemoryRestoreService>();
};

// Follows one soap through its tap, its flight and its end, then builds the location's soaps again
// with the same restore set.
TEST_F(SoapCollectableTest, ATappedSoapIsTakenForGoodFliesAwayAndCountsOnce) {
    MakeRepository();
    SoapCollectable& soap = MakeSoap("bathroom/soap_01");
    // The Ref turns false once the soap is destroyed. The plain reference `soap` must not be used
    // after that point.
    engine::Ref<SoapCollectable> ref(&soap);
    runtime.Frame(0.02f);
    EXPECT_TRUE(soap.GetGameObject().ActiveSelf());

    soap.GetComponent<Cat::PropsInteraction::ClickableObject>()->Click();
    EXPECT_EQ(restore->processed, std::vector<std::string>{"bathroom/soap_01"});
    EXPECT_EQ(repository->GetAmount(SoapType::BLUE), 1);
    Seconds(1.0f);
    ASSERT_TRUE(ref);
    EXPECT_GT(soap.GetTransform().LocalPosition().y, 1.0f) << "the soap flies up";
    soap.GetComponent<Cat::PropsInteraction::ClickableObject>()->Click();
    EXPECT_EQ(repository->GetAmount(SoapType::BLUE), 1) << "a second tap during the flight adds nothing";
    EXPECT_EQ(restore->processed.size(), 1u);
    Seconds(1.5f);
    EXPECT_FALSE(ref) << "the soap is destroyed at the end of its flight";
    EXPECT_EQ(changes, 1);

    // The restore fake still lists soap_01, so a new object with that id is inactive as soon as it
    // is made, with no frame in between. An id that wasn't taken stays active.
    SoapCollectable& again = MakeSoap("bathroom/soap_01");
    EXPECT_FALSE(again.GetGameObject().ActiveSelf()) << "the location made again keeps it away";
    SoapCollectable& other = MakeSoap("bathroom/soap_02");
    EXPECT_TRUE(other.GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace game::WashingZone
