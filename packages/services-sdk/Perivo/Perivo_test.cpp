#include "packages/services-sdk/Perivo/Perivo.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "packages/services-sdk/Perivo/Data/AndroidTransactionData.h"
#include "packages/services-sdk/SdkTestEnvironment_test.h"
#include "tools/services-server/SecretMask.h"

namespace game::OrbexSdk::Perivo {
namespace {

using testing::FakeHttpClient;
using testing::TOKEN;
using Json = nlohmann::ordered_json;
using vendors::billing::Product;
using vendors::billing::ProductType;

constexpr float FRAME = 0.25f;
constexpr const char* ORDER_ID = "GPA.3345-7781-2290-11873";
constexpr const char* PURCHASE_TOKEN = "opaque-purchase-token-9f8e7d6c5b4a";

// The store's receipt: {"Payload": text of {"json": text of the purchase, "signature"}, ...}.
std::string Receipt(const std::optional<Json>& purchase) {
    Json payload = {{"signature", "abc123"}};
    if (purchase) {
        payload["json"] = purchase->dump();
    }
    return Json{{"Store", "GooglePlay"}, {"TransactionID", "txn-1"}, {"Payload", payload.dump()}}.dump();
}

Product MakeProduct(std::string id, ProductType type = ProductType::Consumable,
                    std::optional<std::string> receipt = std::nullopt) {
    Product product;
    product.Definition.Id = std::move(id);
    product.Definition.Type = type;
    product.Metadata.LocalizedTitle = "100 Gems";
    product.Metadata.IsoCurrencyCode = "EUR";
    product.Metadata.LocalizedPrice = 1.99;
    product.HasReceipt = true;
    product.TransactionId = "txn-1";
    product.Receipt = receipt ? *receipt
                              : Receipt(Json{{"orderId", ORDER_ID},
                                             {"purchaseToken", PURCHASE_TOKEN},
                                             {"productId", product.Definition.Id}});
    return product;
}

class PerivoTest : public ::testing::Test {
protected:
    void Start(std::string firebaseId = "fb-instance-1") {
        _env.StartOrbex();
        ASSERT_TRUE(_env.InitializeOrbex());
        Perivo::Initialize(nullptr, std::move(firebaseId));
    }

    std::vector<tools::StoredRequest> Transactions() {
        return _env.Server().Requests("/api/v2/transaction/");
    }

    bool WaitForTransactions(std::size_t count) {
        return _env.RunUntil([&] { return Transactions().size() >= count; }, FRAME);
    }

    Json StoredPending() {
        const std::string text = _env.Stored("TALLIX_PURCHASE");
        return text.empty() ? Json() : Json::parse(text);
    }

    engine::LogCapture _log;
    testing::SdkTestEnvironment _env;
};

TEST_F(PerivoTest, ATransactionIsReportedWithTheReceiptsIdsAndTheLogKeepsTheSecretsOut) {
    Start();
    Perivo::TrackPurchaseEvent(MakeProduct("gems_100"));
    ASSERT_TRUE(WaitForTransactions(1));
    const Json body = Transactions()[0].Json();
    std::vector<std::string> members;
    for (const auto& [name, value] : body.items()) {
        members.push_back(name);
    }
    EXPECT_EQ(members, (std::vector<std::string>{"token", "idfa", "idfm", "idfv", "appsflyer_uid",
                                                 "firebase_instance_id", "transaction"}));
    EXPECT_EQ(body["token"], tools::MaskSecret(TOKEN)) << "the server stores the SDK token masked";
    EXPECT_EQ(body["firebase_instance_id"], "fb-instance-1");
    EXPECT_EQ(body["transaction"], (Json{{"productId", "gems_100"},
                                         {"title", "100 Gems"},
                                         {"currency", "EUR"},
                                         {"orderId", tools::MaskSecret(ORDER_ID)},
                                         {"revenue", 1.99},
                                         {"countryCode", "DE"},
                                         {"isOneTimePayment", true},
                                         {"purchaseToken", tools::MaskSecret(PURCHASE_TOKEN)}}))
        << "the server stores purchase secrets masked";

    ASSERT_TRUE(_log.Contains(engine::LogLevel::Info, "Perivo: POST /transaction/"));
    for (const auto& entry : _log.Entries()) {
        for (const char* secret : {TOKEN, ORDER_ID, PURCHASE_TOKEN}) {
            EXPECT_EQ(entry.message.find(secret), std::string::npos) << entry.message;
        }
    }
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Info, "***1873")) << "the order id shows only its end";
}

TEST_F(PerivoTest, RecordsFollowTheReceiptAndTheProduct) {
    _env.StartOrbex();
    ASSERT_TRUE(_env.InitializeOrbex());
    struct Case {
        const char* name;
        Product product;
        std::string orderId;
        std::optional<std::string> purchaseToken;
        bool oneTime;
    };
    const std::vector<Case> cases = {
        {"full receipt", MakeProduct("gems"), ORDER_ID, PURCHASE_TOKEN, true},
        {"payload without json", MakeProduct("gems", ProductType::Consumable, Receipt(std::nullopt)), "txn-1",
         std::nullopt, true},
        {"empty payload", MakeProduct("gems", ProductType::Consumable, Json{{"Payload", ""}}.dump()), "txn-1",
         std::nullopt, true},
        {"purchase without order id",
         MakeProduct("gems", ProductType::NonConsumable, Receipt(Json{{"purchaseToken", PURCHASE_TOKEN}})),
         "txn-1", PURCHASE_TOKEN, true},
        {"subscription", MakeProduct("vip", ProductType::Subscription), ORDER_ID, PURCHASE_TOKEN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Data::AndroidTransactionData data = Perivo::TransactionDataFromProduct(c.product);
        EXPECT_EQ(data.orderId, c.orderId);
        EXPECT_EQ(data.purchaseToken, c.purchaseToken);
        EXPECT_EQ(data.isOneTimePayment, c.oneTime);
        EXPECT_EQ(data.countryCode, "DE");
        EXPECT_EQ(data.ToJson().Find("purchaseToken")->IsNull(), !c.purchaseToken);
    }
}

TEST_F(PerivoTest, AMalformedReceiptSendsNothingAndItsTextStaysOutOfTheLog) {
    Start();
    const std::string secretReceipt = std::string("{\"Payload\": \"") + PURCHASE_TOKEN + " not json";
    for (const std::string& receipt :
         {secretReceipt, std::string("[1,2]"), Json{{"Store", "GooglePlay"}}.dump(),
          Json{{"Payload", std::string("{\"json\": \"") + PURCHASE_TOKEN}}.dump()}) {
        SCOPED_TRACE(receipt);
        EXPECT_THROW(
            Perivo::TransactionDataFromProduct(MakeProduct("gems", ProductType::Consumable, receipt)),
            std::runtime_error);
        Perivo::TrackPurchaseEvent(MakeProduct("gems", ProductType::Consumable, receipt));
    }
    _env.RunFrames(50, FRAME);
    EXPECT_TRUE(Transactions().empty());
    EXPECT_EQ(StoredPending(), Json::array()) << "nothing queued; the resend pass writes the empty list";
    EXPECT_TRUE(_log.Contains("receipt of gems")) << "an unhandled error of the report";
    for (const auto& entry : _log.Entries()) {
        EXPECT_EQ(entry.message.find(PURCHASE_TOKEN), std::string::npos) << entry.message;
    }
}

TEST_F(PerivoTest, AFailedReportIsStoredAtOnceAndResentUntilItSucceeds) {
    tools::FaultRule fail;
    fail.Status = 503;
    fail.Times = 2;
    _env.Server().SetFault("/api/v2/transaction/", fail);
    Start();
    // Game time stands still while a request travels, so the times below follow the schedule only.
    const double started = _env.Now();
    Perivo::TrackPurchaseEvent(MakeProduct("gems_100"));
    ASSERT_TRUE(_env.RunUntilSettled([&] { return StoredPending().size() == 1; }, 0.02f));
    EXPECT_LT(_env.Now() - started, 1.0) << "stored at once, not at the next pass";
    EXPECT_EQ(StoredPending()[0]["productId"], "gems_100");
    EXPECT_EQ(StoredPending()[0]["purchaseToken"], PURCHASE_TOKEN) << "kept as it is to be sent again";
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "Perivo"));

    // The first resend fails too (the second injected failure); the one after succeeds.
    ASSERT_TRUE(_env.RunUntilSettled([&] { return Transactions().size() >= 1; }, FRAME));
    // Two back-offs after the start (within a frame), not before and not one more.
    EXPECT_GE(_env.Now() - started, 2 * Perivo::RESEND_INTERVAL_SECONDS - 0.1);
    EXPECT_LE(_env.Now() - started, 2 * Perivo::RESEND_INTERVAL_SECONDS + 1.0);
    ASSERT_TRUE(_env.RunUntil([&] { return StoredPending().empty(); }, FRAME));
    EXPECT_EQ(_env.Stored("TALLIX_PURCHASERESTORE"), "[]");
    _env.RunFrames(100, FRAME);
    EXPECT_EQ(Transactions().size(), 1u);
}

TEST_F(PerivoTest, AResendThatFailsKeepsItsPlaceWhileTheOthersLeave) {
    auto fake = std::make_shared<FakeHttpClient>();
    _env.StartOrbex(fake);
    ASSERT_TRUE(_env.InitializeOrbex(fake.get()));
    Perivo::Initialize(nullptr, "");
    for (const char* id : {"first", "second", "third"}) {
        Perivo::TrackPurchaseEvent(MakeProduct(id));
        fake->CompleteNext(FakeHttpClient::Failure(engine::HttpResult::ConnectionError, "no network"));
    }
    ASSERT_EQ(StoredPending().size(), 3u);
    EXPECT_EQ(Json::parse(fake->Requests.back().Body).contains("firebase_instance_id"), false)
        << "an empty app-analytics id is left out";

    const auto resendPass = [&](std::vector<bool> answers) {
        const std::size_t before = fake->Requests.size();
        ASSERT_TRUE(_env.RunUntil([&] { return fake->Requests.size() > before; }, FRAME));
        for (bool ok : answers) {
            ASSERT_TRUE(fake->HasPending());
            fake->CompleteNext(ok ? FakeHttpClient::Answer(200, "{}")
                                  : FakeHttpClient::Answer(500, R"({"error":"busy"})"));
        }
    };
    resendPass({true, false, true});
    std::vector<std::string> left;
    for (const auto& record : StoredPending()) {
        left.push_back(record["productId"].get<std::string>());
    }
    EXPECT_EQ(left, (std::vector<std::string>{"second"}));

    resendPass({true});
    EXPECT_TRUE(StoredPending().empty());
    EXPECT_EQ(Json::parse(fake->Requests.back().Body)["transaction"]["productId"], "second");
}

TEST_F(PerivoTest, StoredRestoresAreSentTogetherAndAnUnreadableListIsReplaced) {
    Json restores = Json::array();
    restores.push_back(
        Json::parse(R"({"productId": "vip", "title": "VIP", "currency": "EUR", "orderId": "o-1",
        "revenue": 4.99, "countryCode": null, "isOneTimePayment": false, "purchaseToken": "t-1"})"));
    restores.push_back(Json::parse(R"({"productId": "no_ads", "title": "No ads", "currency": "EUR",
        "orderId": "o-2", "revenue": 2.99, "countryCode": "DE", "isOneTimePayment": true, "purchaseToken": null})"));
    _env.Prefs().SetString("@ORBEX_SDK/TALLIX_PURCHASERESTORE", restores.dump());
    _env.Prefs().SetString("@ORBEX_SDK/TALLIX_PURCHASE", "not json at all");
    Start();
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "TALLIX_PURCHASE"));
    ASSERT_TRUE(_env.RunUntil(
        [&] { return !_env.Server().Requests("/api/v2/transactions-restore/").empty(); }, FRAME));
    const Json body = _env.Server().Requests("/api/v2/transactions-restore/")[0].Json();
    ASSERT_EQ(body["transactions"].size(), 2u);
    EXPECT_EQ(body["transactions"][0]["productId"], "vip");
    EXPECT_TRUE(body["transactions"][0]["countryCode"].is_null());
    EXPECT_EQ(body["transactions"][1]["productId"], "no_ads");
    ASSERT_TRUE(_env.RunUntil([&] { return _env.Stored("TALLIX_PURCHASERESTORE") == "[]"; }, FRAME));
    EXPECT_EQ(_env.Stored("TALLIX_PURCHASE"), "[]") << "the unreadable list is replaced";
}

TEST_F(PerivoTest, OneUnreadableStoredRecordCostsOnlyItself) {
    Json pending = Json::array();
    pending.push_back(Json::parse(R"({"productId": "gems_100", "title": "Gems", "currency": "EUR",
        "orderId": "o-1", "revenue": 0.99, "countryCode": null, "isOneTimePayment": true, "purchaseToken": "t-1"})"));
    pending.push_back(Json::parse(R"({"productId": "broken", "revenue": "lots"})"));
    pending.push_back(Json::parse(R"({"productId": "old", "title": "Old", "currency": "EUR",
        "orderId": "o-3", "revenue": 1.99, "countryCode": "DE", "isOneTimePayment": true})"));
    _env.Prefs().SetString("@ORBEX_SDK/TALLIX_PURCHASE", pending.dump());
    tools::FaultRule fail;
    fail.Status = 503;
    _env.Server().SetFault("/api/v2/transaction/", fail);
    Start();
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "record 1 of the stored list TALLIX_PURCHASE"));

    // The failed resend pass saves the list: the two readable records stay, a missing token reads as none.
    const double started = _env.Now();
    ASSERT_TRUE(
        _env.RunUntil([&] { return _env.Now() > started + Perivo::RESEND_INTERVAL_SECONDS + 1; }, FRAME));
    ASSERT_TRUE(_env.RunUntil([&] { return StoredPending().size() == 2; }, FRAME)) << StoredPending().dump();
    EXPECT_EQ(StoredPending()[0]["productId"], "gems_100");
    EXPECT_EQ(StoredPending()[1]["productId"], "old");
    EXPECT_TRUE(StoredPending()[1]["purchaseToken"].is_null());

    _env.Server().ClearFaults();
    ASSERT_TRUE(WaitForTransactions(2));
    EXPECT_TRUE(_env.RunUntil([&] { return StoredPending().empty(); }, FRAME));
}

TEST_F(PerivoTest, WithoutAGeoResultTheCountryIsNull) {
    tools::FaultRule fail;
    fail.Status = 500;
    _env.Server().SetFault("/geo", fail);
    Start();
    Perivo::TrackPurchaseEvent(MakeProduct("gems"));
    ASSERT_TRUE(WaitForTransactions(1));
    EXPECT_TRUE(Transactions()[0].Json()["transaction"]["countryCode"].is_null());
}

TEST_F(PerivoTest, WithoutTheSdkFacadeItRefusesToStart) {
    _env.StartOrbex();
    Perivo::Initialize(nullptr, "fb");
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "Perivo require OrbexSdk initialization"));
    Perivo::TrackPurchaseEvent(MakeProduct("gems"));
    _env.RunFrames(60, FRAME);
    EXPECT_TRUE(_env.Server().Requests().empty());
    EXPECT_EQ(_env.Stored("TALLIX_PURCHASE"), "");
}

}  // namespace
}  // namespace game::OrbexSdk::Perivo
