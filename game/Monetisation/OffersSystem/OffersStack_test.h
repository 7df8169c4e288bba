/*
 * Test doubles and bindings for running the offers service against a hand-driven store. The in-app
 * fake answers from its public fields and records what it is asked, so a test sets those fields
 * first, makes the call, then reads the lists back. The presenting fake notes placements and shows
 * nothing. BindOffersStack registers the real services around the offers service, but neither
 * fake, so a test that needs one binds it itself.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/TaskCompletionSource.h"

#include "engine/di/DiContainer.h"
#include "game/Core/Currency/CurrencyService.h"
#include "game/Core/Services/Ads/AdsMonetizationService.h"
#include "game/Core/Services/Ads/AdsService.h"
#include "game/Core/Services/InApp/IInAppService.h"
#include "game/Core/Services/Saving/SavingService.h"
#include "game/Monetisation/OffersSystem/Features/FeatureAppliersFactory.h"
#include "game/Monetisation/OffersSystem/Features/IOfferItemsGranter.h"
#include "game/Monetisation/OffersSystem/IOfferPresentingService.h"
#include "game/Monetisation/OffersSystem/OffersService.h"
#include "game/Monetisation/OffersSystem/SubscriptionService.h"

namespace game::OffersSystem::Testing {

// The store as the offers service sees it: purchases answered by hand.
class FakeInApp final : public Core::Services::InApp::IInAppService {
public:
    using PurchaseData = Quillo::InApp::PurchaseData;

    // Empty until PurchaseProduct is called. The test completes this source to decide how the
    // pending purchase ends.
    std::optional<engine::TaskCompletionSource<PurchaseData>> Purchase;
    std::vector<std::string> Bought;
    // Holds transaction ids, while Bought and Tracked hold product ids, so the lists can't be
    // compared entry by entry.
    std::vector<std::string> Confirmed;
    std::vector<std::string> Tracked;
    std::vector<std::string> Restored;
    std::vector<PurchaseData> Released;
    // Prices by product id. "hard.pack" gives "30" from the start, and an id not listed here has
    // no price.
    std::map<std::string, std::string> Estimated{{"hard.pack", "30"}};

    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }
    engine::Task<void> UpgradeSubscription(const std::string&, const std::string&) override {
        return engine::Task<void>::Completed();
    }
    engine::Task<PurchaseData> PurchaseProduct(const std::string& productId) override {
        Bought.push_back(productId);
        // Each call replaces the source, so a test answers one purchase before starting the next;
        // after a second call the first can no longer be completed through this field.
        Purchase.emplace();
        return Purchase->GetTask();
    }
    // Read at the moment RestorePurchases is called, so set it beforehand.
    bool RestoreFinds = false;
    engine::Task<bool> RestorePurchases() override { return engine::Task<bool>::FromResult(RestoreFinds); }
    vendors::billing::Product* GetProductById(const std::string&) const override { return nullptr; }
    // Both price queries read Estimated, so the safe price and the fake price of a product can't
    // differ here.
    std::optional<std::string> GetSafeProductPriceString(const std::string& id) const override {
        return GetFakeProductPriceString(id);
    }
    std::optional<std::string> GetFakeProductPriceString(const std::string& id) const override {
        auto it = Estimated.find(id);
        return it == Estimated.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool AnyPurchaseRestored() const override { return false; }
    const std::vector<std::string>& RestoredProducts() const override { return Restored; }
    const std::vector<PurchaseData>& PurchasedData() const override { return Released; }
    void TrackPurchaseSuccess(const PurchaseData& data) override { Tracked.push_back(data.productId); }
    bool IsProductPurchased(const std::string&) const override { return false; }
    bool ConfirmPurchase(const PurchaseData& data) override {
        Confirmed.push_back(data.transactionId);
        return true;
    }
};

// Stands in for the presenting service: it keeps the name of each placement asked for, in order,
// and answers false at once, so a caller awaiting it goes on without a modal.
class FakePresenting final : public IOfferPresentingService {
public:
    std::vector<std::string> Asked;
    void Bootstrap() override {}
    engine::Task<bool> ShowOfferAt(Placement placement) override {
        Asked.push_back(placement.OfferPlacement);
        return engine::Task<bool>::FromResult(false);
    }
};

// The offers service and what its grants reach, over real saves: saving, currency, adverts (over the
// adapter the test binds), the subscription state, the appliers' factory with the given item granter.
inline void BindOffersStack(engine::DiContainer& container,
                            std::shared_ptr<Features::IOfferItemsGranter> granter) {
    container
        .BindInterfacesAndSelfTo<Core::Services::Saving::SavingService,
                                 Core::Services::Saving::ISavingService>()
        .AsSingle();
    container.BindInterfacesAndSelfTo<Core::Currency::CurrencyService, Core::Currency::ICurrencyService>()
        .AsSingle();
    container.BindInterfacesAndSelfTo<Core::Services::Ads::AdsService, Core::Services::Ads::IAdsService>()
        .AsSingle();
    container
        .BindInterfacesAndSelfTo<Core::Services::Ads::AdsMonetizationService,
                                 Core::Services::Ads::IAdsMonetizationService>()
        .AsSingle();
    container.BindInterfacesAndSelfTo<SubscriptionService, ISubscriptionService>().AsSingle();
    // Bound as a ready instance, so a test that keeps its own shared pointer can look at what was
    // granted afterwards.
    container.BindInstance<Features::IOfferItemsGranter>(std::move(granter));
    container.Bind<Features::FeatureAppliersFactory>().AsSingle();
    // The one binding marked NonLazy: the offers service is meant to be created without anyone
    // resolving it, so what it depends on must be bound by then.
    container.BindInterfacesAndSelfTo<OffersService, IOffersService>().AsSingle().NonLazy();
}

}  // namespace game::OffersSystem::Testing
