/*
 * Checks the parts of the mega pack that need no running scene: the choice of variant, setup and
 * template, the page layout numbers, and the lists of items and rewards built from an offer. The
 * tests on feature contents share a fixture that wires real features, icon and count providers
 * around a small test stock. Offers are built with Make, which takes each feature's value as JSON
 * text.
 */
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/render/Sprite.h"
#include "game/Monetisation/OffersSystem/Features/EnumOfferItemStock.h"
#include "game/Monetisation/OffersSystem/Features/OfferItemsGranter.h"
#include "game/Monetisation/OffersSystem/MegaPack/DefaultMegaPackVariantController.h"
#include "game/Monetisation/OffersSystem/MegaPack/MegaPackModalController.h"
#include "game/Monetisation/OffersSystem/MegaPack/MegaPackPages.h"
#include "game/Monetisation/OffersSystem/MegaPack/MegaPackProviders.h"
#include "game/Monetisation/OffersSystem/MegaPack/MegaPackRecords.h"
#include "game/Monetisation/OffersSystem/MegaPack/MegaPackService.h"

namespace game::OffersSystem::MegaPack {
namespace {

// With a step of 2 the index moves on when the shown count is not a multiple of it: 3 mod 2 is 1,
// so "a" gives way to "b", while 4 mod 2 is 0 and "a" stays. With step 0 it moves on as soon as
// the pack has been shown at all. Moving on from index 1 of two entries wraps to 0, and a saved
// index of 5 in a list of two is read as 0 before the step rule applies.
TEST(MegaPackVariantChoice, ByOrderStepAndSubscriptionShows) {
    struct Case {
        const char* name;
        std::vector<std::string> order;
        int step;
        int shown;
        int lastIndex;
        std::string variant;
        int nextIndex;
    };
    const std::vector<std::string> three{"a", "b", "c"};
    for (const Case& c : {
             Case{"no order: the default", {}, 2, 3, 0, "fallback", 0},
             Case{"one entry", {"only"}, 2, 3, 0, "only", 0},
             Case{"3 mod 2 advances", three, 2, 3, 0, "b", 1},
             Case{"4 mod 2 stays", three, 2, 4, 0, "a", 0},
             Case{"step 0, never shown: stays", three, 0, 0, 1, "b", 1},
             Case{"step 0, shown once: advances", three, 0, 1, 1, "c", 2},
             Case{"the index wraps", {"a", "b"}, 0, 5, 1, "a", 0},
             Case{"a shortened order counts as 0", {"a", "b"}, 2, 2, 5, "a", 0},
         }) {
        SCOPED_TRACE(c.name);
        MegaPackVariantsPerShow perShow;
        perShow.VariantsOrder = c.order;
        perShow.Step = c.step;
        // The function takes the last index and writes the next one back through the same
        // variable, so both the returned id and this copy are checked.
        int last = c.lastIndex;
        EXPECT_EQ(ChooseMegaPackVariant(perShow, "fallback", c.shown, last), c.variant);
        EXPECT_EQ(last, c.nextIndex);
    }
}

// The calls share `current` and `last`, so their order matters: each expectation builds on what
// the call before left behind.
TEST(MegaPackVariantChoice, SetupsTemplatesAndSaves) {
    MegaPackVariantSetup a;
    a.VariantId = "a";
    a.OfferId = "packA";
    MegaPackVariantSetup b;
    b.VariantId = "b";
    b.OfferId = "packB";
    MegaPackVariantSetup current;
    // Starts away from 0 so that the reset by the single-setup case can be seen.
    int last = 3;
    ChooseMegaPackSetup({a}, "zzz", current, last);
    EXPECT_EQ(current.OfferId, "packA") << "a single setup serves every id";
    EXPECT_EQ(last, 0);
    ChooseMegaPackSetup({a, b}, "b", current, last);
    EXPECT_EQ(current.OfferId, "packB");
    // `current` still holds packB from the call before, which is what shows that an unmatched id
    // changes nothing.
    ChooseMegaPackSetup({a, b}, "zzz", current, last);
    EXPECT_EQ(current.OfferId, "packB") << "no match keeps the setup";

    // The id "b" is listed twice to show that the later entry wins; an unknown id falls back to
    // the first template, and an empty list gives null.
    const MegaPackVariantTemplates templates{{"x", engine::AssetReference("first")},
                                             {"b", engine::AssetReference("earlier")},
                                             {"b", engine::AssetReference("later")}};
    EXPECT_EQ(MegaPackModalController::ChooseTemplate(templates, "b")->Template.Key(), "later");
    EXPECT_EQ(MegaPackModalController::ChooseTemplate(templates, "none")->Template.Key(), "first");
    EXPECT_EQ(MegaPackModalController::ChooseTemplate({}, "b"), nullptr);

    MegaPackSaves saves;
    EXPECT_FALSE(saves.IsProductPurchased("one"));
    saves.AddPurchasedProduct("one");
    saves.AddPurchasedProduct("two");
    // Products are kept in the order they were added.
    EXPECT_EQ(*saves.PurchasedProducts, (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(saves.IsProductPurchased("one"));
}

// Up to the threshold nothing changes. Above it, both results follow from one factor k: with
// threshold and line length both 4, k can only be 4, so 5, 8 and 10 items all give spacing 16 - 4
// * 2 = 8 and scale 4 * 0.03 = 0.12.
TEST(MegaPackPages, CapacityForTheItemCount) {
    struct Case {
        int items;
        float spacing;
        float scale;
    };
    // Threshold 4, four per line, first spacing 16, steps 2 and 0.03.
    for (const Case& c :
         {Case{3, 0, 0}, Case{4, 0, 0}, Case{8, 8, 0.12f}, Case{10, 8, 0.12f}, Case{5, 8, 0.12f}}) {
        SCOPED_TRACE(c.items);
        const PageCapacity capacity = MegaPackContentPage::Capacity(c.items, 4, 4, 16, 2, 0.03f);
        EXPECT_FLOAT_EQ(capacity.spacing, c.spacing);
        EXPECT_FLOAT_EQ(capacity.scale, c.scale);
    }
    // A threshold below the line length: k is held between them.
    EXPECT_FLOAT_EQ(MegaPackContentPage::Capacity(12, 2, 6, 10, 1, 0.01f).scale, 0.06f);
    // Here k may lie between 2 and 6: 12 items reach the upper end, 6 * 0.01 = 0.06, and 3 items
    // the lower one, 2 * 0.01 = 0.02.
    EXPECT_FLOAT_EQ(MegaPackContentPage::Capacity(3, 2, 6, 10, 1, 0.01f).scale, 0.02f);
}

// The names registered for this enum are the ones the JSON lists and the icon set use; the number
// 1 in a list therefore means Apple.
enum class Treat { None = 0, Apple = 1, Banana = 2 };
ENGINE_ENUM_NAMES(Treat, None, Apple, Banana);

class TreatStock final : public Features::EnumOfferItemStock<Treat> {
protected:
    // Nothing is granted in these tests; the stock only has to recognise and name its items.
    void GrantItem(Treat) override {}
};

// The value goes through SetValue as in decoding, so a quoted "50" is stored as the bare text 50
// and a list is stored as its JSON text.
Feature Make(FeatureType type, const std::string& valueJson) {
    Feature feature;
    feature.type = type;
    feature.SetValue(engine::JsonValue::Parse(valueJson));
    return feature;
}

// Members are built in declaration order, so the granter and the icon set must stay above the
// providers made from them, and the providers above the controller. The constructor body runs
// last: it registers the stock and fills the icon set after the providers have been given their
// shared pointers.
class MegaPackContentTest : public ::testing::Test {
protected:
    MegaPackContentTest() {
        _granter->Register(Features::OfferItemKind::Food, _stock);
        for (const char* name : {"Apple", "Banana", "Hat"}) {
            PackIconData data;
            data.name = name;
            data.Sprite = Picture();
            _icons->itemsIcons.push_back(data);
        }
        // Subscription has no picture here, and the variant test expects no item for it.
        for (const FeatureType type : {FeatureType::SoftCurrency, FeatureType::FoodSet, FeatureType::NoAds,
                                       FeatureType::CustomizationItems, FeatureType::RandomFood}) {
            FeatureIconData data;
            data.featureType = type;
            data.Sprite = Picture();
            _icons->featuresIcons.push_back(data);
        }
    }
    // Every call makes a new sprite. Item data compares sprites by pointer, so equal data proves
    // that the very same listed picture was chosen.
    static std::shared_ptr<engine::Sprite> Picture() {
        return engine::Sprite::Create(nullptr, engine::Rect(0, 0, 1, 1));
    }
    std::shared_ptr<engine::Sprite> Icon(const std::string& name) const {
        return _iconProvider->GetIcon(name);
    }
    std::shared_ptr<engine::Sprite> Icon(FeatureType type) const { return _iconProvider->GetIcon(type); }

    engine::LogCapture _log;
    TreatStock _stock;
    std::shared_ptr<Features::OfferItemsGranter> _granter = std::make_shared<Features::OfferItemsGranter>();
    std::shared_ptr<MegaPackIconSet> _icons = std::make_shared<MegaPackIconSet>();
    std::shared_ptr<MegaPackIconProvider> _iconProvider = engine::MakeWith<MegaPackIconProvider>(_icons);
    std::shared_ptr<MegaPackFeaturesProvider> _features = engine::MakeWith<MegaPackFeaturesProvider>(
        std::static_pointer_cast<Features::IOfferItemsGranter>(_granter));
    // Only the features, icon and count providers are real. The other dependencies are null, so
    // tests must keep to controller calls that do not reach them.
    std::shared_ptr<DefaultMegaPackVariantController> _controller =
        engine::MakeWith<DefaultMegaPackVariantController>(
            nullptr, std::static_pointer_cast<IMegaPackFeaturesProvider>(_features),
            std::static_pointer_cast<IMegaPackIconProvider>(_iconProvider),
            std::make_shared<OfferItemsCountProvider>(), nullptr, nullptr, nullptr);
};

TEST_F(MegaPackContentTest, FeatureContents) {
    using Content = std::vector<MegaPackFeatureContent>;
    // The number 1 is named Apple by the stock and joins the entry already there, giving Apple 2
    // and Banana 1.
    EXPECT_EQ(*_features->GetFeaturesContent(Make(FeatureType::FoodSet, R"(["Apple", "Banana", 1])")),
              (Content{{"Apple", 2}, {"Banana", 1}}))
        << "counted per kind, numbers named by the stock";
    EXPECT_EQ(*_features->GetFeaturesContent(Make(FeatureType::CustomizationItems, R"(["Hat", "Hat"])")),
              (Content{{"Hat", 1}, {"Hat", 1}}))
        << "customisation items one by one";
    // A feature type without contents gives no list at all, unlike the unreadable cases below,
    // which give a list that is present but empty.
    EXPECT_FALSE(_features->GetFeaturesContent(Make(FeatureType::NoAds, R"("")")));
    EXPECT_TRUE(_features->GetFeaturesContent(Make(FeatureType::FoodSet, R"("lots")"))->empty());
    // Kiwi is not a member of Treat, so it is dropped instead of failing the whole feature.
    EXPECT_TRUE(_features->GetFeaturesContent(Make(FeatureType::FoodSet, R"(["Kiwi"])"))->empty());
    EXPECT_TRUE(_log.Contains("skipped"));
}

// The Apple, Banana, Apple set shows as Apple 2 and Banana 1 when unmerged, and as one FoodSet
// item of 3 when merged. Merging also folds the customisation items into one, unless unpack is
// set, which lists them singly again while the food stays merged. Unlimited NoAds carries the
// count 0, and RandomFood shows its Count of 2 in every case.
TEST_F(MegaPackContentTest, TheItemsAVariantShows) {
    Offer offer;
    offer.features = std::vector<Feature>{
        Make(FeatureType::Subscription, R"("")"),
        Make(FeatureType::SoftCurrency, "5"),
        Make(FeatureType::FoodSet, R"(["Apple", "Banana", "Apple"])"),
        Make(FeatureType::CustomizationItems, R"(["Hat"])"),
        Make(FeatureType::NoAds, R"("")"),
        Make(FeatureType::RandomFood, R"({"FoodTypes": ["Apple"], "Count": 2})"),
    };
    struct Case {
        bool merge;
        bool unpack;
        std::vector<OfferItemData> items;
    };
    const auto coins = OfferItemData{Icon(FeatureType::SoftCurrency), 5, false};
    const auto noAds = OfferItemData{Icon(FeatureType::NoAds), 0, true};
    const auto random = OfferItemData{Icon(FeatureType::RandomFood), 2, false};
    for (const Case& c : {
             Case{false,
                  false,
                  {coins,
                   {Icon("Apple"), 2, false},
                   {Icon("Banana"), 1, false},
                   {Icon("Hat"), 1, false},
                   noAds,
                   random}},
             Case{true,
                  false,
                  {coins,
                   {Icon(FeatureType::FoodSet), 3, false},
                   {Icon(FeatureType::CustomizationItems), 1, false},
                   noAds,
                   random}},
             Case{true,
                  true,
                  {coins, {Icon(FeatureType::FoodSet), 3, false}, {Icon("Hat"), 1, false}, noAds, random}},
         }) {
        SCOPED_TRACE(std::string(c.merge ? "merge" : "") + (c.unpack ? " unpack" : ""));
        const std::vector<OfferItemData> items = _controller->GetOfferItemsData(offer, c.merge, c.unpack);
        // An assertion, not an expectation: the loop below indexes both lists by the same
        // position.
        ASSERT_EQ(items.size(), c.items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i], c.items[i]) << i;
        }
    }
}

// Five features give four rewards: NoAds and FoodSet add none, while the customisation list adds
// one for each name. The gems come as a quoted number and must still be read as 50.
TEST(MegaPackServiceRewards, TheMegaPackContentsInFeatureOrder) {
    Offer offer;
    offer.features =
        std::vector<Feature>{Make(FeatureType::NoAds, R"("")"), Make(FeatureType::SoftCurrency, "1000"),
                             Make(FeatureType::HardCurrency, R"("50")"),
                             Make(FeatureType::CustomizationItems, R"(["Hat", "Cap"])"),
                             Make(FeatureType::FoodSet, R"(["Apple"])")};
    using UI::Root::Screens::RewardType;
    const auto rewards = MegaPackService::RewardsOf(offer);
    // Stops the test here on a wrong size, since the lines below index up to 3.
    ASSERT_EQ(rewards.size(), 4u);
    EXPECT_EQ(rewards[0].rewardType, RewardType::SoftCurrency);
    EXPECT_EQ(rewards[0].amount, 1000);
    EXPECT_EQ(rewards[1].rewardType, RewardType::HardCurrency);
    EXPECT_EQ(rewards[1].amount, 50);
    EXPECT_EQ(rewards[2].name, "Hat");
    EXPECT_EQ(rewards[3].name, "Cap");
    EXPECT_EQ(rewards[3].amount, 1);
    EXPECT_EQ(rewards[3].rewardType, RewardType::CustomizationItem);
}

}  // namespace
}  // namespace game::OffersSystem::MegaPack
