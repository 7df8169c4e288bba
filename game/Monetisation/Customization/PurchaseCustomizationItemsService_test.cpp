/*
 * Runs the purchase service in a real container and checks presenting the mega pack, paying with
 * coins or gems, and the two ways out when currency is short. A test sets the public fields of the
 * doubles, calls the service through its interface, then reads the outcome back from the doubles,
 * the found items and the captured log. GoogleTest builds a new fixture for each test, so nothing
 * carries over between tests. Inside a test the state does persist, so the loops reset the purse
 * or the recorded placements themselves.
 */
#include "game/Monetisation/Customization/PurchaseCustomizationItemsService.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "game/Core/Services/Saving/MemorySaving_test.h"
#include "game/Monetisation/Customization/CustomizationItemInstaller.h"
#include "game/Monetisation/Customization/Testing/PurchaseFakes.h"
#include "game/Monetisation/OffersSystem/ShopService.h"

namespace game::Customization {
namespace {

using Access = CustomizationAccessType;
using Item = CustomizationItemType;

// The amounts in the tests are set around these prices: 300 coins for Cap and 20 gems for Beret.
// PirateHat costs 0, so a refusal to sell it must come from its access type and not from an empty
// purse.
std::shared_ptr<CustomizationItemConfig> Catalogue() {
    auto config = std::make_shared<CustomizationItemConfig>();
    config->CustomizationItemModel = {
        {CustomizationType::HEAD,
         {{Item::Cap, "cap", Access::SOFT, CustomizationHeaderType::DEFAULT, 300},
          {Item::Beret, "beret", Access::HARD, CustomizationHeaderType::DEFAULT, 20},
          {Item::PirateHat, "hat", Access::SUBSCRIPTION, CustomizationHeaderType::EXCLUSIVE, 0}}}};
    return config;
}

// The shipped service over the shipped customisation services, a catalogue of three hats and doubles of
// the offers, the presenter, the purse and the exchanger.
class PurchaseCustomizationItemsTest : public ::testing::Test {
protected:
    // All bindings are laid down before Start, and the two services are resolved after it. The
    // doubles are bound as shared instances that the fixture also holds, so a change a test makes
    // to them is what the service sees.
    PurchaseCustomizationItemsTest() {
        container->Bind<Core::Services::Saving::ISavingService>().FromInstance(
            std::make_shared<Core::Services::Saving::Testing::MemorySaving>());
        container->Install<CustomizationItemInstaller>(Catalogue());
        container->Bind<OffersSystem::IOffersService>().FromInstance(offers);
        container->Bind<OffersSystem::IOfferPresentingService>().FromInstance(presenting);
        container->Bind<Core::Currency::ICurrencyService>().FromInstance(purse);
        container->Bind<Core::Currency::ICurrencyExchanger>().FromInstance(exchanger);
        container->Bind<OffersSystem::IShopService>().FromInstance(shop);
        container->Install<PurchaseCustomizationItemsServiceInstaller>();
        container->Start();
        service = container->Resolve<IPurchaseCustomizationItemsService>();
        customization = container->Resolve<ICustomizationService>();
    }
    // Disposing in the destructor's body tears the container down while the runtime, the log
    // capture and the doubles are still alive, since members are destroyed after it.
    ~PurchaseCustomizationItemsTest() override { container->Dispose(); }

    std::optional<std::string> ShowOffers(Item item) {
        engine::Task<std::optional<std::string>> task = service->TryShowCustomizationOffers(item);
        // At most three frames are run, so a task that never completes fails the expectation below
        // instead of hanging the test.
        for (int i = 0; i < 3 && !task.IsCompleted(); ++i) {
            runtime.Frame(1.0f / 60.0f);
        }
        EXPECT_TRUE(task.IsCompleted());
        // The result is read only from a completed task. The empty value returned otherwise comes
        // with a failure already recorded above.
        return task.IsCompleted() ? task.Result() : std::nullopt;
    }

    // Declared first and so destroyed last, after the container and the services that were built
    // on top of it.
    engine::Runtime runtime;
    engine::LogCapture log;
    std::shared_ptr<engine::DiContainer> container = std::make_shared<engine::DiContainer>();
    std::shared_ptr<Testing::FakeOffers> offers = std::make_shared<Testing::FakeOffers>();
    std::shared_ptr<Testing::FakePresenting> presenting = std::make_shared<Testing::FakePresenting>();
    std::shared_ptr<Testing::Purse> purse = std::make_shared<Testing::Purse>();
    std::shared_ptr<Testing::Exchanger> exchanger = std::make_shared<Testing::Exchanger>();
    std::shared_ptr<OffersSystem::ShopService> shop = std::make_shared<OffersSystem::ShopService>();
    std::shared_ptr<IPurchaseCustomizationItemsService> service;
    std::shared_ptr<ICustomizationService> customization;
};

TEST_F(PurchaseCustomizationItemsTest, TheMegaPackIsPresentedOnceOnlyForItsItemsWhetherBoughtOrNot) {
    offers->AddItemsOffer("pirates", "[\"Cap\", \"Beret\"]");
    offers->AddItemsOffer("megaPack", "[\"Cap\", 1002, \"Cap\"]");  // listed twice, once by number
    offers->AddItemsOffer("broken", "not a list");
    for (const bool bought : {false, true}) {
        SCOPED_TRACE(bought ? "bought" : "declined");
        // The double appends every placement, so without this the second round would find two
        // entries where one is expected.
        presenting->placements.clear();
        presenting->result = bought;
        EXPECT_EQ(ShowOffers(Item::Cap), std::optional<std::string>("TryPurchaseMegaPackFromCustomization"));
        EXPECT_EQ(presenting->placements, std::vector<std::string>{"TryPurchaseMegaPackFromCustomization"});
    }
    presenting->placements.clear();
    // Beret stands in "pirates" alone, which shows that a match in an offer with another id does
    // not present the pack.
    EXPECT_EQ(ShowOffers(Item::Beret), std::nullopt) << "listed by another offer only";
    EXPECT_EQ(ShowOffers(Item::PirateHat), std::nullopt);
    EXPECT_TRUE(presenting->placements.empty());
    // The Cap lookups return at "megaPack" and do not get as far as "broken". The Beret and
    // PirateHat lookups find no match, run on to it and cause this line.
    EXPECT_TRUE(log.Contains("the items of offer broken do not read"));
}

TEST_F(PurchaseCustomizationItemsTest, CoinsOrGemsPayTheCatalogueAndAShortfallChangesNothing) {
    struct Case {
        const char* name;
        Item item;
        Access access;
        int soft;
        int hard;
        bool bought;
        int softAfter;
        int hardAfter;
    };
    // The first row pays with the exact price, the second is one coin short and shows that 50 gems
    // do not make up for it. In "gems short", 1000 coins do not cover the missing gem either. The
    // last three rows have plenty of both, so only the access type can refuse them.
    const std::vector<Case> cases = {
        {"300 of 300 coins", Item::Cap, Access::SOFT, 300, 0, true, 0, 0},
        {"299 of 300 coins", Item::Cap, Access::SOFT, 299, 50, false, 299, 50},
        {"gems", Item::Beret, Access::HARD, 0, 25, true, 0, 5},
        {"gems short", Item::Beret, Access::HARD, 1000, 19, false, 1000, 19},
        {"subscription", Item::PirateHat, Access::SUBSCRIPTION, 1000, 1000, false, 1000, 1000},
        {"purchase", Item::Cap, Access::PURCHASE, 1000, 1000, false, 1000, 1000},
        {"none", Item::Cap, Access::NONE, 1000, 1000, false, 1000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        purse->soft = c.soft;
        purse->hard = c.hard;
        // Found items stay from one case to the next, so growth is measured from a count taken
        // just before each call. The rows that succeed use different items, Cap and Beret, and
        // each must add exactly one.
        const std::size_t found = customization->FoundCustomizationItems().size();
        EXPECT_EQ(service->TryBuyCustomizationItem(c.item, c.access), c.bought);
        EXPECT_EQ(purse->soft, c.softAfter);
        EXPECT_EQ(purse->hard, c.hardAfter);
        EXPECT_EQ(customization->FoundCustomizationItems().size(), found + (c.bought ? 1 : 0));
        if (c.bought) {
            EXPECT_TRUE(customization->CheckFoundCustomizationItem(c.item));
        }
    }
    EXPECT_TRUE(log.Contains("PirateHat of access type SUBSCRIPTION is not bought with currency"));
    EXPECT_TRUE(log.Contains("Cap of access type PURCHASE is not bought with currency"));
    EXPECT_TRUE(log.Contains("Cap of access type NONE is not bought with currency"));
}

TEST_F(PurchaseCustomizationItemsTest, ShortCoinsAskTheExchangerForTheShortfallAndShortGemsSelectTheGemsTab) {
    purse->soft = 299;
    // The refused purchase leaves the 299 coins in place, so the shortfall against 300 is 1 in the
    // next step.
    ASSERT_FALSE(service->TryBuyCustomizationItem(Item::Cap, Access::SOFT));
    service->ShowSoftCurrencyExchanger(Item::Cap);
    EXPECT_EQ(exchanger->shown, std::vector<int>{1});
    // Another tab is selected first, so the final check cannot pass on a tab that was already set.
    shop->SelectTab(OffersSystem::FeatureType::SoftCurrency);
    service->ShowHardCurrencyOffer();  // no game stack bound: only the tab
    EXPECT_EQ(shop->OpeningTab(), OffersSystem::FeatureType::HardCurrency);
}

}  // namespace
}  // namespace game::Customization
