#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalSubscription.h"
#include "engine/di/Uses.h"
#include "engine/prefs/Preferences.h"
#include "game/Core/Services/Ads/IAdsService.h"
#include "game/Core/Services/InApp/IInAppService.h"
#include "game/Core/Services/InApp/PurchaseReceiveSignal.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Data/ICurrencyService.h"
#include "game/Monetisation/OffersSystem/Features/FeatureAppliersFactory.h"
#include "game/Monetisation/OffersSystem/IOfferPresentingService.h"
#include "game/Monetisation/OffersSystem/IOffersService.h"
#include "game/Utils/Persistent/PersistentBoolDictionary.h"
#include "game/Utils/Persistent/PersistentStringDictionary.h"

namespace game::OffersSystem {

// Obtains offers (store purchase, rewarded advert, hard currency, free) and grants their features. Every
// applier of an offer is made, its text read, before anything is paid: an offer with a feature that
// cannot be granted is refused, logged. After each grant of a store purchase the purchase is confirmed
// with the store (IInAppService::ConfirmPurchase); a purchase that granted nothing stays unconfirmed.
// Store purchases keep a pending entry of the offer bought while they are in flight; a failed or
// cancelled purchase drops it, a pending payment keeps it so that its later arrival is granted as that
// offer. A second purchase of a product in flight is answered false and leaves the first alone.
// Restores are granted whenever they arrive (a store offer of any type), each transaction once in a
// run, and the start-up pass grants each product once in a run. A purchase or restore that
// arrives while an item stock it grants into is not in play (before the game scene is up) waits, still
// unconfirmed, until a stock registers; a restore needs appliers only for the features it grants again.
class OffersService final
    : public engine::Uses<engine::SignalBus, Core::Services::InApp::IInAppService,
                          Features::FeatureAppliersFactory, Core::Services::Ads::IAdsService,
                          Core::Services::RemoteConfig::IRemoteConfigService, IOfferPresentingService,
                          Core::Currency::ICurrencyService, engine::Preferences, engine::Lifetime,
                          engine::Optional<Features::IOfferItemsGranter>>,
      public IOffersService,
      public engine::IInitializable,
      public engine::IDisposable {
    ENGINE_TYPE_NAME(OffersService)

public:
    static constexpr const char* PENDING_OFFERS_KEY = "OffersService/PENDING_OFFERS_KEY";
    static constexpr const char* RESTORED_ONCE_OFFER_FEATURES_KEY =
        "OffersService/RESTORED_ONCE_OFFER_FEATURES_KEY";
    static constexpr const char* CURRENT_SUBSCRIPTION_OFFER_ID =
        "OffersService/CURRENT_SUBSCRIPTION_OFFER_ID";

    void Initialize() override;
    void Dispose() override;

    const std::vector<Offer>& Offers() const override { return _offers; }
    engine::ReactiveProperty<Offer>& OfferReceiveObservable() override { return _offerReceive; }
    std::optional<std::string> GetPrice(const Offer& offer) const override;
    std::optional<std::string> GetPriceByOfferId(const std::string& offerId) const override;
    std::optional<std::string> GetPriceByProductId(const std::string& productId) const override;
    std::optional<std::string> GetPriceByFakeProductId(const std::string& productId) const override;
    std::optional<std::string> GetProductIdByOfferId(const std::string& offerId) const override;
    Offer GetOfferByProductId(const std::string& productId) const override;
    Offer GetOfferByOfferId(const std::string& id) const override;
    std::string GetDescription(const std::string& id) const override;
    engine::Task<bool> TryReceiveOffer(const std::string& offerId, bool forceReceive = false) override;
    engine::Task<void> StartSubscriptionUpgradeProcess(const std::string& oldOfferId,
                                                       const std::string& newOfferId) override;

private:
    using Appliers = std::vector<std::unique_ptr<Features::IFeatureApplier>>;

    // Every applier of the offer that the grant uses (those a restore skips stay null), or none when a
    // feature cannot be granted (logged); `missingStock` tells that an item stock was not in play.
    std::optional<Appliers> PrepareAppliers(const Offer& offer, bool isRestore = false,
                                            bool* missingStock = nullptr);
    bool WillApply(const Offer& offer, const Feature& feature, bool isRestore) const;
    engine::Task<bool> StorePath(Offer offer, Appliers appliers);
    engine::Task<bool> AdsPath(Offer offer, Appliers appliers);
    engine::Task<bool> HardPath(Offer offer, Appliers appliers);
    engine::Task<void> ReceiveFeatures(Offer offer, Appliers appliers, bool isRestore);
    engine::Task<> GrantAndConfirm(Offer offer, Quillo::InApp::PurchaseData purchaseData, bool isRestore);
    engine::Task<> HandleProductsRestored();
    void ReadCatalogue();
    void HandlePurchase(const Core::Services::InApp::PurchaseReceiveSignal& signal);
    void HandleStockRegistered(Features::OfferItemKind kind);
    // The first Product or Subscription offer of the product; the empty offer when none.
    Offer StoreOfferByProductId(const std::string& productId) const;
    // Notes the purchase's transaction and product as granted in this run; false when they were.
    bool MarkGranted(const Quillo::InApp::PurchaseData& purchaseData);

    struct AwaitingGrant {
        Offer offer;
        Quillo::InApp::PurchaseData purchase;
        bool isRestore = false;
    };

    std::vector<Offer> _offers;
    bool _isBootstrapped = false;
    // The products of the store purchases this service awaits.
    std::unordered_set<std::string> _processingProductIds;
    engine::ReactiveProperty<Offer> _offerReceive{Offer{}};
    std::optional<Utils::Persistent::PersistentStringDictionary> _paidOffersReceivingCache;
    std::optional<Utils::Persistent::PersistentBoolDictionary> _restoredOnceOfferFeatures;
    // Products granted in this run: the start-up restore pass skips them.
    std::unordered_set<std::string> _grantedThisRun;
    // Transactions granted in this run (the product id for a record without one): a restore that
    // delivers one again grants nothing.
    std::unordered_set<std::string> _grantedTransactions;
    std::vector<engine::SignalSubscription> _subscriptions;
    // Store grants refused while an item stock was not in play: tried again when one registers.
    std::vector<AwaitingGrant> _awaitingStock;
    engine::EventHandle _stockRegistered{};
};

}  // namespace game::OffersSystem
