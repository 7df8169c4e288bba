/*
 * Checks that offer texts decode leniently as to spelling and strictly as to shape. Small inline
 * JSON texts go through the decoders, and the resulting records are compared field by field.
 * Feature values must survive as plain text, because a later decoder reads its own members out of
 * that text. The last test covers input that gives no list at all and counts the errors it logs.
 */
#include "game/Monetisation/OffersSystem/OfferJson.h"

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/json/JsonError.h"

namespace game::OffersSystem {
namespace {

// Parses one JSON object and decodes it as a feature, so each case below can be written as a
// literal.
Feature FeatureFrom(const std::string& json) {
    return OfferJson::DecodeFeature(engine::JsonValue::Parse(json));
}

// A JSON string loses its quotes while any other value is written out as compact JSON, so 500 and
// "500" both end as the text 500. Null and a missing member both end as empty text.
TEST(OfferJsonTest, FeatureValuesAreKeptAsText) {
    struct Case {
        const char* json;
        const char* value;
    };
    // The order matters: the third case is used again by index below for the by-day records.
    const std::vector<Case> cases = {
        {R"({"type": 0, "Value": 500})", "500"},
        {R"({"type": 0, "Value": "500"})", "500"},
        {R"({"type": 10, "Value": {"Id": "daily", "Amount": 20}})", R"({"Id":"daily","Amount":20})"},
        {R"({"type": 3, "Value": ["HAT", "BOW"]})", R"(["HAT","BOW"])"},
        {R"({"type": 6, "Value": true})", "true"},
        {R"({"type": 6, "Value": null})", ""},
        {R"({"type": 6})", ""},
        {R"({"type": 0, "value": 7})", "7"},  // any letter case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(FeatureFrom(c.json).Value(), c.value);
    }
    // The by-day records read their own members from one text.
    const Feature daily = FeatureFrom(cases[2].json);
    // The same text is decoded twice, and each decoder must pass over the member that belongs to
    // the other.
    EXPECT_EQ(OfferJson::DecodeCurrencyData(daily.Value()).Amount, 20);
    EXPECT_EQ(OfferJson::DecodeByDaysApplierData(daily.Value()).Id, "daily");
    // A whole number may come as text, but 2.5 has no int value and must throw rather than be cut
    // to 2.
    EXPECT_EQ(OfferJson::DecodeCurrencyData(R"({"Amount": "35"})").Amount, 35);
    EXPECT_EQ(OfferJson::DecodeCurrencyData("{}").Amount, 0);
    EXPECT_THROW(OfferJson::DecodeCurrencyData(R"({"Amount": 2.5})"), engine::JsonError);
}

// Four records mix the spellings: capitalised names with enumeration names, lower-case names with
// numbers, a type number without a member, and names wholly in capitals.
TEST(OfferJsonTest, NamesInAnyCaseAndEnumerationsByNameOrNumber) {
    const auto offers = OfferJson::DecodeOffers(R"([
        {"Id": "noAds", "ProductId": "com.catgame.noads", "Type": "Product",
         "Features": [{"Type": "NoAds", "IsRestorable": true, "RestorationType": "Each"}]},
        {"id": "megaPack", "productId": "com.catgame.megapack", "type": 0,
         "features": [{"type": 1, "Value": 100, "isRestorable": true, "restorationType": 1}],
         "descriptions": ["Everything", "second"]},
        {"id": "unobtainable", "type": 7},
        {"ID": "soft", "TYPE": "ProductForHard", "FEATURES": [{"TYPE": 0, "VALUE": "50"}]}
    ])");
    ASSERT_EQ(offers.size(), 4u);
    EXPECT_EQ(offers[0].id, "noAds");
    EXPECT_EQ(offers[0].productId, "com.catgame.noads");
    EXPECT_EQ(offers[0].type, OfferType::Product);
    ASSERT_TRUE(offers[0].features);
    EXPECT_EQ((*offers[0].features)[0].type, FeatureType::NoAds);
    EXPECT_TRUE((*offers[0].features)[0].isRestorable);
    EXPECT_EQ((*offers[0].features)[0].restorationType, RestorationType::Each);
    EXPECT_FALSE(offers[0].descriptions) << "a missing member stays empty";
    // GetDescription must cope with an absent list by giving empty text; with two entries, as in
    // the next record, it gives the first.
    EXPECT_EQ(offers[0].GetDescription(), "");

    EXPECT_EQ((*offers[1].features)[0].type, FeatureType::HardCurrency);
    EXPECT_EQ((*offers[1].features)[0].restorationType, RestorationType::Once);
    EXPECT_EQ(offers[1].GetDescription(), "Everything");

    // The number 7 has no enumerator, so it is compared as an int; the record must neither be
    // dropped nor spoil its neighbours.
    EXPECT_EQ(static_cast<int>(offers[2].type), 7) << "listed, though it can never be obtained";
    EXPECT_FALSE(offers[2].features);
    EXPECT_EQ(offers[3].type, OfferType::ProductForHard);
    EXPECT_EQ((*offers[3].features)[0].Value(), "50");
}

TEST(OfferJsonTest, TheEmptyOfferAndUndecodableLists) {
    EXPECT_TRUE(Offer{}.IsEmpty());
    // IsEmpty tells an unset list from a set one with no entries, so setting features to an empty
    // vector is enough to make the offer count as filled.
    Offer withEmptyFeatures;
    withEmptyFeatures.features = std::vector<Feature>{};
    EXPECT_FALSE(withEmptyFeatures.IsEmpty()) << "an empty list is not an absent one";

    engine::LogCapture log;
    // Each text fails in its own way: not a list, a list of non-records, an id of the wrong kind,
    // an unknown enumeration name, and no JSON.
    for (const char* text : {"{}", "[1]", R"([{"id": 5}])", R"([{"type": "Nothing"}])", "not json"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(OfferJson::DecodeOffers(text).empty());
    }
    // One error for each of the five texts; the count is taken before the empty inputs below are
    // decoded.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 5u);
    EXPECT_TRUE(OfferJson::DecodeOffers("").empty());
    EXPECT_TRUE(OfferJson::DecodeOffers("[]").empty());

    const auto tabs = OfferJson::DecodeShopOffers(
        R"([{"FeatureType": 0, "OffersIds": ["soft1", "soft2"]}, {"featuretype": "HardCurrency"}])");
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_EQ(tabs[0].offersIds, (std::vector<std::string>{"soft1", "soft2"}));
    EXPECT_EQ(tabs[1].featureType, FeatureType::HardCurrency);
    // Unlike an offer's features, a tab's ids are a plain list, so a missing member reads as no
    // ids.
    EXPECT_TRUE(tabs[1].offersIds.empty());
    // One member of the wrong kind discards the whole list, not just its record.
    EXPECT_TRUE(OfferJson::DecodeShopOffers(R"([{"OffersIds": "x"}])").empty());
}

}  // namespace
}  // namespace game::OffersSystem
