/*
 * Stores two purchase records in real preferences, one of them cut short, and checks that reading
 * them back yields the intact one and a log line that names the other without showing its receipt.
 */
#include "packages/inapp/PurchasesStorage.h"

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "packages/inapp/Testing/StoreTestKit.h"

namespace game::Quillo::InApp {
namespace {

TEST(PurchasesStorageTest, ReadsTheKeyListAndSkipsADamagedRecordWithoutQuotingIt) {
    Testing::TempFolder folder("purchases-storage");
    engine::Preferences prefs(folder.Path());
    // The raw literal keeps the backslashes, so the quotes stay escaped inside receiptString and
    // that string never closes: the vip record breaks off in mid-value.
    const std::string secret = R"({\"purchaseToken\":\"tok-secret-1234\")";
    prefs.SetString("__QL_IN_APP_PURCHASES__/KEYS", "noads,vip");
    prefs.SetString("__QL_IN_APP_PURCHASES__/noads",
                    R"({"transactionId": "t1", "productId": "noads", "receiptString": "{}", "type": 1})");
    prefs.SetString("__QL_IN_APP_PURCHASES__/vip",
                    R"({"transactionId": "t2", "productId": "vip", "receiptString": ")" + secret);

    engine::LogCapture log;
    PurchasesStorage storage(prefs);
    const std::vector<PurchaseData> records = storage.ToArray();
    // ASSERT, not EXPECT, because the next line indexes records[0].
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].productId, "noads");
    EXPECT_TRUE(log.Contains("Purchase record of vip is unreadable"));
    EXPECT_FALSE(log.Contains("tok-secret")) << "the parser's excerpt of the receipt stays out";

    storage.Save(records[0]);
    EXPECT_EQ(prefs.GetString("__QL_IN_APP_PURCHASES__/KEYS"), "noads,vip")
        << "a known id is not listed twice";
}

}  // namespace
}  // namespace game::Quillo::InApp
