/*
 * Turns an offer id into granted features, with a payment in between where the offer type asks for
 * one. TryReceiveOffer looks the offer up, builds its appliers, runs one payment path and
 * announces success through _offerReceive; the paths meet in ReceiveFeatures, which runs the
 * appliers. Purchases that arrive by signal and the start-up restore pass go through
 * GrantAndConfirm instead. Both routes share the products in flight, the pending entries and the
 * record of granted transactions, which keep one payment from being granted twice. Initialize must
 * come first, and purchase signals are ignored until ReadCatalogue has run.
 */
#include "game/Monetisation/OffersSystem/OffersService.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/OperationCanceled.h"
#include "game/Core/Signals/AppBootstrappedSignal.h"
#include "game/Core/Signals/ProductsRestoredSignal.h"
#include "game/Monetisation/OffersSystem/Features/FeatureAppliers.h"
#include "game/Monetisation/OffersSystem/OfferJson.h"
#include "packages/inapp/PurchaseFailException.h"

namespace game::OffersSystem {

using Core::Services::InApp::IInAppService;
using Core::Services::InApp::PurchaseReceiveSignal;
using Quillo::InApp::PurchaseData;

namespace {

// The whole offer is stored, not just its id, so a payment that arrives in a later run is granted
// as it was bought even if the catalogue has changed or could not be read.
std::string CachedOfferText(const Offer& offer) {
    engine::JsonValue cached = engine::JsonValue::MakeObject();
    cached["offer"] = OfferJson::ToJson(offer);
    return cached.Dump();
}

// Reads back what CachedOfferText wrote. Text that does not parse, lacks the "offer" key or does
// not decode gives no offer instead of an exception, so HandlePurchase can go on to its restore
// branch.
std::optional<Offer> CachedOffer(const std::string& text) {
    try {
        const engine::JsonValue json = engine::JsonValue::Parse(text);
        const engine::JsonValue* offer = json.FindCaseInsensitive("offer");
        if (!offer) {
            return std::nullopt;
        }
        return OfferJson::DecodeOffer(*offer);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

void OffersService::Initialize() {
    auto& prefs = *Get<engine::Preferences>();
    // Both dictionaries must exist before the subscriptions below, because the handlers
    // dereference these optionals without a check.
    _paidOffersReceivingCache.emplace(prefs, PENDING_OFFERS_KEY);
    _restoredOnceOfferFeatures.emplace(prefs, RESTORED_ONCE_OFFER_FEATURES_KEY);
    auto bus = Get<engine::SignalBus>();
    _subscriptions.push_back(bus->Subscribe<PurchaseReceiveSignal>(
        [this](const PurchaseReceiveSignal& signal) { HandlePurchase(signal); }));
    _subscriptions.push_back(
        bus->Subscribe<Core::Signals::ProductsRestoredSignal>([this] { HandleProductsRestored().Forget(); }));
    _subscriptions.push_back(
        bus->Subscribe<Core::Signals::AppBootstrappedSignal>([this] { ReadCatalogue(); }));
    // The granter is optional. Without one, _stockRegistered keeps its default value and nothing
    // calls HandleStockRegistered.
    if (const auto& granter = Get<engine::Optional<Features::IOfferItemsGranter>>()) {
        _stockRegistered = granter->StockRegistered().Add(this, &OffersService::HandleStockRegistered);
    }
}

void OffersService::Dispose() {
    auto bus = Get<engine::SignalBus>();
    // The handlers capture this, so they have to be off the bus before the service is destroyed.
    for (auto& subscription : _subscriptions) {
        bus->TryUnsubscribe(subscription);
    }
    _subscriptions.clear();
    if (const auto& granter = Get<engine::Optional<Features::IOfferItemsGranter>>()) {
        granter->StockRegistered().Remove(_stockRegistered);
    }
}

void OffersService::ReadCatalogue() {
    try {
        _offers = OfferJson::DecodeOffers(Get<Core::Services::RemoteConfig::IRemoteConfigService>()->Get(
            Core::Services::RemoteConfig::RemoteKeys::Offer));
    } catch (const std::exception& error) {
        engine::Log::Error("Offers: the catalogue cannot be read ({0}); it is empty", error.what());
        _offers.clear();
    }
    // Set after a failed read too: with an empty catalogue HandlePurchase can still grant a
    // pending entry, because the entry carries its own offer.
    _isBootstrapped = true;
}

// ---- lookups

Offer OffersService::GetOfferByOfferId(const std::string& id) const {
    // The first match wins when ids repeat. The result is a copy, and an unknown id gives a
    // default Offer, which callers detect with IsEmpty.
    for (const Offer& offer : _offers) {
        if (offer.id == id) {
            return offer;
        }
    }
    return Offer{};
}

Offer OffersService::GetOfferByProductId(const std::string& productId) const {
    for (const Offer& offer : _offers) {
        if (offer.productId == productId) {
            return offer;
        }
    }
    return Offer{};
}

std::optional<std::string> OffersService::GetProductIdByOfferId(const std::string& offerId) const {
    const Offer offer = GetOfferByOfferId(offerId);
    return offer.IsEmpty() ? std::nullopt : std::optional<std::string>(offer.productId);
}

std::string OffersService::GetDescription(const std::string& id) const {
    return GetOfferByOfferId(id).GetDescription();
}

std::optional<std::string> OffersService::GetPrice(const Offer& offer) const {
    return GetPriceByProductId(offer.productId);
}

std::optional<std::string> OffersService::GetPriceByOfferId(const std::string& offerId) const {
    const auto productId = GetProductIdByOfferId(offerId);
    return productId ? GetPriceByProductId(*productId) : std::nullopt;
}

std::optional<std::string> OffersService::GetPriceByProductId(const std::string& productId) const {
    return Get<IInAppService>()->GetSafeProductPriceString(productId);
}

std::optional<std::string> OffersService::GetPriceByFakeProductId(const std::string& productId) const {
    return Get<IInAppService>()->GetFakeProductPriceString(productId);
}

// ---- obtaining

bool OffersService::WillApply(const Offer& offer, const Feature& feature, bool isRestore) const {
    // A feature that is not restorable is granted on restores as well, just like Each; no flag
    // holds it back.
    if (!feature.isRestorable || feature.restorationType == RestorationType::Each) {
        return true;
    }
    // Once limits restores only: a purchase grants the feature each time, a restore only while the
    // flag is missing. The key joins offer id and feature type, so Once features of one type in
    // the same offer share a flag.
    if (feature.restorationType == RestorationType::Once) {
        return !(isRestore &&
                 _restoredOnceOfferFeatures->Has(offer.id + "_" + engine::EnumToString(feature.type)));
    }
    // A restorable feature with any other restoration type is granted neither by a purchase nor by
    // a restore.
    return false;
}

std::optional<OffersService::Appliers> OffersService::PrepareAppliers(const Offer& offer, bool isRestore,
                                                                      bool* missingStock) {
    Appliers appliers;
    // An offer without features yields an empty list, which counts as success; only nullopt means
    // refused.
    if (!offer.features) {
        return appliers;
    }
    for (const Feature& feature : *offer.features) {
        if (!WillApply(offer, feature, isRestore)) {
            // The null keeps each applier at the index of its feature, which ReceiveFeatures
            // relies on.
            appliers.push_back(nullptr);
            continue;
        }
        try {
            std::unique_ptr<Features::IFeatureApplier> applier =
                Get<Features::FeatureAppliersFactory>()->Create(feature);
            if (!applier) {
                engine::Log::Error("Offers: offer {0} has a {1} feature that cannot be granted; refused",
                                   offer.id, engine::EnumToString(feature.type));
                return std::nullopt;
            }
            appliers.push_back(std::move(applier));
        } catch (const Features::MissingStockError& error) {
            engine::Log::Warning("Offers: offer {0} cannot be granted now: {1}", offer.id, error.what());
            // This refusal may pass once a stock registers, so it is told apart from the others:
            // GrantAndConfirm queues the grant only when the flag is set.
            if (missingStock) {
                *missingStock = true;
            }
            return std::nullopt;
        } catch (const std::exception& error) {
            engine::Log::Error("Offers: offer {0} has a {1} feature that does not read ({2}); refused",
                               offer.id, engine::EnumToString(feature.type), error.what());
            return std::nullopt;
        }
    }
    return appliers;
}

engine::Task<bool> OffersService::TryReceiveOffer(const std::string& offerId, bool forceReceive) {
    Offer offer = GetOfferByOfferId(offerId);
    if (offer.IsEmpty()) {
        engine::Log::Error("Offer {0} not found", offerId);
        co_return false;
    }
    std::optional<Appliers> appliers = PrepareAppliers(offer);
    if (!appliers) {
        co_return false;
    }
    // forceReceive replaces the payment only after lookup and preparation, so an unknown offer or
    // one with an unreadable feature is refused even when forced.
    const OfferType type = forceReceive ? OfferType::Free : offer.type;
    bool received = false;
    switch (type) {
        case OfferType::Ads:
            received = co_await AdsPath(offer, std::move(*appliers));
            break;
        case OfferType::Free: {
            engine::Task<void> grant = ReceiveFeatures(offer, std::move(*appliers), false);
            co_await grant;
            received = true;
            break;
        }
        case OfferType::ProductForHard:
            received = co_await HardPath(offer, std::move(*appliers));
            break;
        case OfferType::Product:
        case OfferType::Subscription:
            received = co_await StorePath(offer, std::move(*appliers));
            break;
        default:
            received = false;
            break;
    }
    if (received) {
        // Forced because receiving the same offer twice leaves the value equal, and observers
        // still have to hear of it. Grants made by GrantAndConfirm do not pass here.
        _offerReceive.SetValueAndForceNotify(offer);
    }
    co_return received;
}

engine::Task<bool> OffersService::StorePath(Offer offer, Appliers appliers) {
    if (_processingProductIds.contains(offer.productId)) {
        // A second tap: the purchase in flight keeps its pending entry and is granted when it arrives.
        engine::Log::Info("Offers: {0} is being bought already", offer.id);
        co_return false;
    }
    auto inApp = Get<IInAppService>();
    const vendors::billing::Product* product = inApp->GetProductById(offer.productId);
    if (product && product->Definition.Type == vendors::billing::ProductType::Subscription) {
        Get<engine::Preferences>()->SetString(CURRENT_SUBSCRIPTION_OFFER_ID, offer.id);
    }
    // Both records are made before the store is asked. The set makes HandlePurchase leave this
    // product's signals alone during the await; the entry lets a payment that completes later be
    // matched to this offer.
    _processingProductIds.insert(offer.productId);
    _paidOffersReceivingCache->Set(offer.productId, CachedOfferText(offer));
    bool result = false;
    try {
        engine::Task<PurchaseData> purchase = inApp->PurchaseProduct(offer.productId);
        PurchaseData data = co_await purchase;
        // The entry goes and the transaction is noted before the grant can suspend. A signal for
        // the same payment that arrives after the product has left the set then meets a known
        // transaction.
        _paidOffersReceivingCache->Delete(offer.productId);
        MarkGranted(data);
        engine::Task<void> grant = ReceiveFeatures(offer, std::move(appliers), false);
        co_await grant;
        // Has to come last: an exception from the grant jumps past it to a handler below, and the
        // purchase stays unconfirmed.
        inApp->ConfirmPurchase(data);
        result = true;
    } catch (const engine::OperationCanceled&) {
        // The game ends: the pending entry stays for a payment that still goes through.
    } catch (const Quillo::InApp::PurchaseFailException& error) {
        // Only a payment still pending may arrive later as this offer.
        if (error.Type() == Quillo::InApp::PurchaseFailureType::Deferred) {
            engine::Log::Info("Offers: the payment for {0} is pending; granted when it completes", offer.id);
        } else {
            _paidOffersReceivingCache->Delete(offer.productId);
            engine::Log::Warning("Offers: purchase of {0} failed: {1}", offer.id, error.what());
        }
    } catch (const std::exception& error) {
        engine::Log::Error("Offers: offer {0} was not granted: {1}", offer.id, error.what());
    }
    // Reached after success and after each handled exception. A product left in the set would have
    // its later purchases refused and its signals dropped.
    _processingProductIds.erase(offer.productId);
    co_return result;
}

engine::Task<bool> OffersService::AdsPath(Offer offer, Appliers appliers) {
    auto ads = Get<Core::Services::Ads::IAdsService>();
    const bool shown = co_await ads->TryShowRewarded();
    if (!shown) {
        co_return false;
    }
    engine::Task<void> grant = ReceiveFeatures(offer, std::move(appliers), false);
    co_await grant;
    co_return true;
}

engine::Task<bool> OffersService::HardPath(Offer offer, Appliers appliers) {
    const std::optional<std::string> priceText = GetPriceByFakeProductId(offer.productId);
    int price = 0;
    // The number must fill the whole text: "30" is read as 30, while "30 gems" stops at the space
    // and is refused. A leading space or plus sign is refused too; "0" passes.
    const bool readable =
        priceText && !priceText->empty() &&
        std::from_chars(priceText->data(), priceText->data() + priceText->size(), price).ptr ==
            priceText->data() + priceText->size() &&
        price >= 0;
    if (!readable) {
        // Never free by mistake: an offer without a readable hard price is refused.
        engine::Log::Error("Offers: offer {0} has no hard-currency price (product {1}); refused", offer.id,
                           offer.productId);
        co_return false;
    }
    // The currency is taken before the grant, so when the balance is too small nothing has been
    // given yet and the answer is simply false.
    if (!Get<Core::Currency::ICurrencyService>()->TrySubtractCurrency(Core::Currency::CurrencyType::HARD,
                                                                      price)) {
        co_return false;
    }
    engine::Task<void> grant = ReceiveFeatures(offer, std::move(appliers), false);
    co_await grant;
    co_return true;
}

// The offer is taken by value so that the coroutine owns it: the feature reference in the loop
// points into it across the awaits.
engine::Task<void> OffersService::ReceiveFeatures(Offer offer, Appliers appliers, bool isRestore) {
    engine::Log::Info("Offers: granting {0} ({1})", offer.id, isRestore ? "restore" : "purchase");
    if (!offer.features) {
        co_return;
    }
    for (std::size_t i = 0; i < offer.features->size() && i < appliers.size(); ++i) {
        const Feature& feature = (*offer.features)[i];
        // WillApply is asked again because a flag may have been set since PrepareAppliers ran, by
        // an earlier feature of the same type or by another grant that ran while this one was
        // suspended.
        if (!appliers[i] || !WillApply(offer, feature, isRestore)) {
            continue;
        }
        const std::string onceKey = feature.isRestorable && feature.restorationType == RestorationType::Once
                                        ? offer.id + "_" + engine::EnumToString(feature.type)
                                        : std::string();
        engine::Task<void> applied = appliers[i]->Apply(offer);
        // A purchase sets the flag too, so a later restore does not give the feature again. It is
        // written before the await, so a restore handled while this grant is suspended already
        // skips the feature.
        if (!onceKey.empty() && !_restoredOnceOfferFeatures->Has(onceKey)) {
            _restoredOnceOfferFeatures->Set(onceKey, true);
        }
        co_await applied;
    }
}

// Takes copies because its callers forget the task: the signal or list element they passed may be
// gone when the grant resumes.
engine::Task<> OffersService::GrantAndConfirm(Offer offer, PurchaseData purchaseData, bool isRestore) {
    bool missingStock = false;
    std::optional<Appliers> appliers = PrepareAppliers(offer, isRestore, &missingStock);
    if (!appliers) {
        // Only a missing stock is worth waiting for; an applier refused for another reason would
        // not be mended by a stock registering.
        if (missingStock) {
            _awaitingStock.push_back(AwaitingGrant{offer, purchaseData, isRestore});
        }
        co_return;  // granted nothing: the purchase stays with the store
    }
    try {
        engine::Task<void> grant = ReceiveFeatures(offer, std::move(*appliers), isRestore);
        co_await grant;
    } catch (const std::exception& error) {
        engine::Log::Error("Offers: offer {0} was not granted: {1}", offer.id, error.what());
        co_return;
    }
    if (!purchaseData.productId.empty()) {
        Get<IInAppService>()->ConfirmPurchase(purchaseData);
    }
}

Offer OffersService::StoreOfferByProductId(const std::string& productId) const {
    for (const Offer& offer : _offers) {
        // Unlike GetOfferByProductId, this skips other offer types, so a hard-currency offer with
        // the same product id is not granted by a store restore.
        if ((offer.type == OfferType::Product || offer.type == OfferType::Subscription) &&
            offer.productId == productId) {
            return offer;
        }
    }
    return Offer{};
}

bool OffersService::MarkGranted(const PurchaseData& purchaseData) {
    // The product set serves the start-up pass, while the transaction set decides the answer.
    // Without a transaction id the product id is the key, so a second such purchase of that
    // product in one run counts as the same one.
    _grantedThisRun.insert(purchaseData.productId);
    return _grantedTransactions
        .insert(purchaseData.transactionId.empty() ? purchaseData.productId : purchaseData.transactionId)
        .second;
}

void OffersService::HandlePurchase(const PurchaseReceiveSignal& signal) {
    const PurchaseData& purchase = signal.PurchaseData;
    const std::string& productId = purchase.productId;
    // A product in flight is left to StorePath, which awaits the purchase and grants it itself.
    if (!_isBootstrapped || _processingProductIds.contains(productId)) {
        return;
    }
    if (_grantedTransactions.contains(purchase.transactionId.empty() ? productId : purchase.transactionId)) {
        engine::Log::Info("Offers: {0} was granted in this run already", productId);
        return;
    }
    std::optional<Offer> grant;
    bool asRestore = false;
    // A pending entry wins over a restore and is granted as a purchase, so Once features are given
    // even when their flag is set.
    if (_paidOffersReceivingCache->Has(productId)) {
        grant = CachedOffer(_paidOffersReceivingCache->Get(productId, ""));
        if (grant) {
            Get<IInAppService>()->TrackPurchaseSuccess(purchase);
        }
    }
    // Without a readable entry only a restore may grant, and it takes the offer from the current
    // catalogue. A plain purchase ends here, unconfirmed.
    if (!grant && signal.IsRestore) {
        if (Offer offer = StoreOfferByProductId(productId); !offer.IsEmpty()) {
            grant = std::move(offer);
            asRestore = true;
        }
    }
    _paidOffersReceivingCache->Delete(productId);
    if (!grant) {
        return;
    }
    // Marked before the grant starts: the same transaction delivered again while the grant is
    // suspended or waits for a stock is turned away above.
    MarkGranted(purchase);
    GrantAndConfirm(*grant, purchase, asRestore).Forget();
}

void OffersService::HandleStockRegistered(Features::OfferItemKind) {
    // The list is emptied first because GrantAndConfirm puts a grant back when its stock is still
    // missing, for example when another kind registered. Walking the member itself would then
    // change it during the loop.
    std::vector<AwaitingGrant> awaiting = std::move(_awaitingStock);
    _awaitingStock.clear();
    for (AwaitingGrant& grant : awaiting) {
        GrantAndConfirm(std::move(grant.offer), std::move(grant.purchase), grant.isRestore).Forget();
    }
}

engine::Task<> OffersService::HandleProductsRestored() {
    auto inApp = Get<IInAppService>();
    for (const std::string& productId : inApp->RestoredProducts()) {
        if (_grantedThisRun.contains(productId)) {
            continue;
        }
        const Offer offer = StoreOfferByProductId(productId);
        if (offer.IsEmpty()) {
            continue;
        }
        PurchaseData purchase;
        for (const PurchaseData& data : inApp->PurchasedData()) {
            if (data.productId == productId) {
                purchase = data;
            }
        }
        // This copy is for marking only: when no record was found its transaction id is empty, so
        // the product id becomes the key.
        PurchaseData granted = purchase;
        granted.productId = productId;
        if (!MarkGranted(granted)) {
            continue;
        }
        GrantAndConfirm(offer, purchase, true).Forget();  // a record without its purchase confirms nothing
    }
    auto presenting = Get<IOfferPresentingService>();
    // The grants above are started but not awaited, so the placement may be shown while some of
    // them still wait for a stock.
    engine::Task<bool> shown = presenting->ShowOfferAt(Placement{"StartSession", {}});
    co_await shown;
}

engine::Task<void> OffersService::StartSubscriptionUpgradeProcess(const std::string& oldOfferId,
                                                                  const std::string& newOfferId) {
    const std::string oldProduct = GetProductIdByOfferId(oldOfferId).value_or("");
    const std::string newProduct = GetProductIdByOfferId(newOfferId).value_or("");
    auto inApp = Get<IInAppService>();
    // Only asks the store for the change: no pending entry is written and no feature is granted
    // here. An unknown offer id is passed on as an empty product id.
    engine::Task<void> upgrade = inApp->UpgradeSubscription(oldProduct, newProduct);
    co_await upgrade;
}

}  // namespace game::OffersSystem
