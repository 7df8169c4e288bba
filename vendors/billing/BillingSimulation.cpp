/*
 * Simulates a store inside the process: it answers initialisation, purchases and restores after a
 * set delay and keeps owned transactions in a JSON file across restarts. A successful purchase
 * passes through StartPurchase, Resolve, Complete and Deliver, which hands it to the listener;
 * Confirm settles it, at once or when the game asks later. What stays unconfirmed is delivered
 * again at the next successful initialisation. The products the game sees and the saved
 * transactions are separate lists joined by product id, so a product's receipt has to be rebuilt
 * when its transaction changes.
 */
#include "vendors/billing/BillingSimulation.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/async/Task.h"
#include "engine/async/Wait.h"
#include "engine/core/Application.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "vendors/simulation/FileWrites.h"

namespace vendors::billing {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* FILE_NAME = "billing-simulation.json";
constexpr const char* STORE_NAME = "AndroidStore";

// The constructor puts the new instance here and the destructor puts the previous one back.
BillingSimulation* g_current = nullptr;

// The parameters are taken by value because the coroutine outlives the call that started it;
// references could dangle during the wait. The token lets the destructor end the wait before the
// action runs.
engine::Task<> After(float seconds, engine::CancellationToken token, std::function<void()> action) {
    co_await engine::DelayUnscaled(seconds, token);
    action();
}

std::int64_t NowMs() {
    return engine::Clock::UtcNowUnixMilliseconds();
}

}  // namespace

// One object plays the controller, the extension provider and the Android extensions, which is why
// OnInitialized receives it twice. The references the game gets are valid only as long as the
// simulation lives.
class BillingSimulation::Impl final : public IStoreController,
                                      public IExtensionProvider,
                                      public IAndroidStoreExtensions {
public:
    struct PendingPayment {
        std::string ProductId;
        // Empty for a plain purchase; otherwise the owned product that is dropped when the payment
        // completes.
        std::string ReplacesProductId;  // for a subscription change
    };

    BillingSimulationSettings Settings;
    std::string Folder;
    engine::CancellationTokenSource Cancel;
    // Locked anew for each callback. If the game has let go of its listener, the callback is
    // skipped and a purchase stays unconfirmed.
    std::weak_ptr<IStoreListener> Listener;
    ProductCollection Collection;
    bool Initialized = false;
    AndroidStoreConfiguration Android;
    // Oldest first. One product id may appear several times, for example for a consumable bought
    // twice and not yet confirmed.
    std::vector<OwnedPurchase> Owned;
    // Id of the purchase whose answer is still awaited; empty when there is none.
    std::string InProgress;
    // Held in memory only: Save writes the owned purchases, so a waiting payment does not survive
    // a restart.
    std::vector<PendingPayment> Pending;
    std::vector<SubscriptionChange> Changes;
    std::mt19937_64 Random;

    Impl(BillingSimulationSettings settings, std::string folder)
        : Settings(std::move(settings)), Folder(std::move(folder)) {
        // A seed of 0 asks for a random one; another value repeats the same order ids and tokens
        // for the same sequence of calls.
        Random.seed(Settings.Seed != 0 ? Settings.Seed : std::random_device{}());
        Load();
    }

    std::string Path() const { return (std::filesystem::path(Folder) / FILE_NAME).string(); }

    // Common path for delayed answers. The delay is read at the time of the call, so a change
    // through Settings() applies to later answers and not to those already waiting.
    void Later(std::function<void()> action) {
        After(Settings.AnswerDelaySeconds, Cancel.Token(), std::move(action)).Forget();
    }

    // ---- the kept transactions

    void Load() {
        std::ifstream in(Path(), std::ios::binary);
        // No file is the normal first run and not an error.
        if (!in) {
            return;
        }
        try {
            const Json doc = Json::parse(in);
            for (const auto& j : doc.at("owned")) {
                OwnedPurchase p;
                p.ProductId = j.at("productId").get<std::string>();
                // A type name that is not recognised is read as a consumable instead of rejecting
                // the file.
                p.Type = engine::EnumFromString<ProductType>(j.at("type").get<std::string>())
                             .value_or(ProductType::Consumable);
                p.OrderId = j.at("orderId").get<std::string>();
                p.PurchaseToken = j.at("purchaseToken").get<std::string>();
                p.PurchaseTimeMs = j.at("purchaseTimeMs").get<std::int64_t>();
                // Fields read with value() may be absent, while those read with at() throw. A
                // missing "confirmed" counts as true, so such a purchase is not delivered again as
                // unfinished.
                p.ExpiryTimeMs = j.value("expiryTimeMs", std::int64_t{0});
                p.ObfuscatedAccountId = j.value("obfuscatedAccountId", "");
                p.ObfuscatedProfileId = j.value("obfuscatedProfileId", "");
                p.Confirmed = j.value("confirmed", true);
                Owned.push_back(std::move(p));
            }
        } catch (const std::exception& e) {
            // All or nothing: if the third entry is bad, the two already read are dropped as well.
            // The file itself stays as it is until the next Save replaces it.
            Owned.clear();
            engine::Log::Error("Billing simulation: cannot read {0} ({1}); starting without purchases",
                               Path(), e.what());
        }
    }

    // Writes the whole list after each change. A failed write is logged and the purchases in
    // memory stay in force.
    void Save() const {
        Json owned = Json::array();
        for (const auto& p : Owned) {
            owned.push_back(Json{{"productId", p.ProductId},
                                 {"type", ToString(p.Type)},
                                 {"orderId", p.OrderId},
                                 {"purchaseToken", p.PurchaseToken},
                                 {"purchaseTimeMs", p.PurchaseTimeMs},
                                 {"expiryTimeMs", p.ExpiryTimeMs},
                                 {"obfuscatedAccountId", p.ObfuscatedAccountId},
                                 {"obfuscatedProfileId", p.ObfuscatedProfileId},
                                 {"confirmed", p.Confirmed}});
        }
        std::string error;
        if (!simulation::ReplaceFile(Path(), Json{{"owned", owned}}.dump(2), error)) {
            engine::Log::Error("Billing simulation: {0}", error);
        }
    }

    // Runs at initialisation and at restore, not on a timer, so code that reads Owned in between
    // has to check the expiry itself. An expiry of 0 means none; with 5000, the purchase is gone
    // once the clock reads 5000.
    void DropExpired() {
        const auto now = NowMs();
        const auto before = Owned.size();
        std::erase_if(Owned,
                      [now](const OwnedPurchase& p) { return p.ExpiryTimeMs != 0 && p.ExpiryTimeMs <= now; });
        if (Owned.size() != before) {
            for (auto& product : Collection.All()) {
                // Another transaction for the same product may still be valid, so the receipt is
                // cleared only when none is left.
                if (!Find(product->Definition.Id)) {
                    ClearReceipt(*product);
                }
            }
            Save();
        }
    }

    // Searches from the back so that the newest transaction wins. The pointer is good only until
    // Owned is next changed.
    OwnedPurchase* Find(const std::string& productId) {
        for (auto it = Owned.rbegin(); it != Owned.rend(); ++it) {
            if (it->ProductId == productId) {
                return &*it;
            }
        }
        return nullptr;
    }

    // Decides whether a new purchase is refused as a duplicate. Consumables never count, an
    // unconfirmed durable does, and an expired subscription can be bought again even before
    // DropExpired has removed it.
    bool OwnsDurable(const Product& product) {
        const OwnedPurchase* p = Find(product.Definition.Id);
        return p && product.Definition.Type != ProductType::Consumable &&
               (p->ExpiryTimeMs == 0 || p->ExpiryTimeMs > NowMs());
    }

    // ---- receipts and ids

    std::string Digits(int count) {
        std::uniform_int_distribution<int> digit(0, 9);
        std::string out;
        for (int i = 0; i < count; ++i) {
            out += static_cast<char>('0' + digit(Random));
        }
        return out;
    }

    std::string Letters(int count) {
        std::uniform_int_distribution<int> letter(0, 25);
        std::string out;
        for (int i = 0; i < count; ++i) {
            out += static_cast<char>('a' + letter(Random));
        }
        return out;
    }

    std::string Hex(int count) {
        static constexpr const char* HEX = "0123456789abcdef";
        std::uniform_int_distribution<int> nibble(0, 15);
        std::string out;
        for (int i = 0; i < count; ++i) {
            out += HEX[nibble(Random)];
        }
        return out;
    }

    // Null means the settings do not offer the product; callers use that to mark it unavailable or
    // to fall back to a default period.
    const CatalogueProduct* Catalogue(const std::string& id) const {
        for (const auto& p : Settings.Products) {
            if (p.Id == id) {
                return &p;
            }
        }
        return nullptr;
    }

    // Builds JSON nested as text: the purchase and the product details are dumped to strings
    // inside the payload, which is itself a string inside the receipt. A reader must parse the
    // receipt, then "Payload", then "json".
    std::string Receipt(const Product& product, const OwnedPurchase& p) {
        Json purchase = {{"orderId", p.OrderId},
                         {"packageName", Settings.ApplicationId},
                         {"productId", p.ProductId},
                         {"purchaseTime", p.PurchaseTimeMs},
                         {"purchaseState", 0},
                         {"purchaseToken", p.PurchaseToken},
                         {"quantity", 1},
                         {"autoRenewing", p.Type == ProductType::Subscription},
                         {"acknowledged", p.Confirmed}};
        // The account and profile ids are left out when empty, so a reader must not expect the
        // keys.
        if (!p.ObfuscatedAccountId.empty()) {
            purchase["obfuscatedAccountId"] = p.ObfuscatedAccountId;
        }
        if (!p.ObfuscatedProfileId.empty()) {
            purchase["obfuscatedProfileId"] = p.ObfuscatedProfileId;
        }
        // The price goes back to whole micros by adding 0.5 before the cut: 0.99 gives 990000 even
        // if the product lands a fraction below it.
        const Json sku = {
            {"productId", p.ProductId},
            {"type", p.Type == ProductType::Subscription ? "subs" : "inapp"},
            {"title", product.Metadata.LocalizedTitle},
            {"price", product.Metadata.LocalizedPriceString},
            {"price_amount_micros", static_cast<std::int64_t>(product.Metadata.LocalizedPrice * 1e6 + 0.5)},
            {"price_currency_code", product.Metadata.IsoCurrencyCode}};
        // The 64 hex digits are drawn anew each time, so rebuilding the receipt of an unchanged
        // purchase still changes its text and advances the random sequence.
        const Json payload = {
            {"json", purchase.dump()}, {"signature", Hex(64)}, {"skuDetails", Json::array({sku.dump()})}};
        const Json receipt = {
            {"Payload", payload.dump()}, {"Store", STORE_NAME}, {"TransactionID", p.PurchaseToken}};
        return receipt.dump();
    }

    // The transaction id is the purchase token, the same value as "TransactionID" in the receipt.
    // Call it again after changing the purchase, since the receipt holds a copy of its state.
    void ApplyReceipt(Product& product, const OwnedPurchase& p) {
        product.HasReceipt = true;
        product.TransactionId = p.PurchaseToken;
        product.Receipt = Receipt(product, p);
    }

    static void ClearReceipt(Product& product) {
        product.HasReceipt = false;
        product.TransactionId.clear();
        product.Receipt.clear();
    }

    // Only builds the record; MakeOwned is what stores it.
    OwnedPurchase NewPurchase(const Product& product, bool confirmed) {
        OwnedPurchase p;
        p.ProductId = product.Definition.Id;
        p.Type = product.Definition.Type;
        // Gives the shape SIM.1234-5678-9012-34567.
        p.OrderId = "SIM." + Digits(4) + "-" + Digits(4) + "-" + Digits(4) + "-" + Digits(5);
        p.PurchaseToken = Letters(24) + "." + Letters(16);
        p.PurchaseTimeMs = NowMs();
        if (p.Type == ProductType::Subscription) {
            const CatalogueProduct* c = Catalogue(p.ProductId);
            // A subscription missing from the catalogue gets 30 days, which is 2,592,000 seconds.
            const double period = c ? c->SubscriptionPeriodSeconds : 30.0 * 24 * 3600;
            // Seconds become milliseconds: a period of 300 ends 300,000 ms after the purchase.
            p.ExpiryTimeMs = p.PurchaseTimeMs + static_cast<std::int64_t>(period * 1000.0);
        }
        // Copied at this moment, so a later change of the configuration leaves existing purchases
        // as they are.
        p.ObfuscatedAccountId = Android.ObfuscatedAccountId();
        p.ObfuscatedProfileId = Android.ObfuscatedProfileId();
        p.Confirmed = confirmed;
        return p;
    }

    // Saves before returning, so the purchase is on disk before the listener hears of it. The
    // reference returned is good only until Owned changes again.
    OwnedPurchase& MakeOwned(Product& product, bool confirmed) {
        Owned.push_back(NewPurchase(product, confirmed));
        ApplyReceipt(product, Owned.back());
        Save();
        return Owned.back();
    }

    // ---- calls to the listener, each guarded: a fault of the game never breaks the store

    void Deliver(Product& product) {
        // The local shared pointer keeps the listener alive during the call, even if the game
        // drops it from inside.
        auto listener = Listener.lock();
        if (!listener) {
            return;
        }
        ProcessingResult result = ProcessingResult::Pending;
        try {
            result = listener->ProcessPurchase(PurchaseEventArgs{&product});
        } catch (const std::exception& e) {
            engine::Log::Exception(e, "Billing simulation: ProcessPurchase");
            return;  // stays unconfirmed and comes again at the next initialisation
        }
        // A Pending answer leaves the purchase open for ConfirmPendingPurchase. For a redelivered
        // purchase that is already confirmed, Confirm finds nothing to do.
        if (result == ProcessingResult::Complete) {
            Confirm(product.Definition.Id);
        }
    }

    // The product may be null, when the game asked for one the store does not hold; the
    // description then carries an empty id.
    void Fail(Product* product, PurchaseFailureReason reason, const std::string& message) {
        auto listener = Listener.lock();
        if (!listener) {
            return;
        }
        PurchaseFailureDescription d{product ? product->Definition.Id : std::string(), reason, message};
        try {
            listener->OnPurchaseFailed(product, d);
        } catch (const std::exception& e) {
            engine::Log::Exception(e, "Billing simulation: OnPurchaseFailed");
        }
    }

    // Settles the oldest unconfirmed transaction of the product, one per call, so two open
    // purchases need two confirmations. Repeating it with nothing open changes nothing.
    void Confirm(const std::string& productId) {
        for (auto it = Owned.begin(); it != Owned.end(); ++it) {
            if (it->ProductId == productId && !it->Confirmed) {
                it->Confirmed = true;
                if (it->Type == ProductType::Consumable) {
                    // A confirmed consumable is used up and leaves the list. The iterator is
                    // invalid from here on, so the code only saves and returns.
                    Owned.erase(it);
                } else if (Product* product = Collection.WithId(productId)) {
                    // Rebuilt so that "acknowledged" in the receipt turns true.
                    ApplyReceipt(*product, *it);
                }
                Save();
                return;
            }
        }
    }

    // ---- initialisation

    static void InitializeFailed(IStoreListener& listener, InitializationFailureReason reason,
                                 const std::string& message) {
        try {
            listener.OnInitializeFailed(reason, message);
        } catch (const std::exception& e) {
            engine::Log::Exception(e, "Billing simulation: OnInitializeFailed");
        }
    }

    // Fills the products from the catalogue, attaches receipts, tells the listener and then hands
    // back open purchases. The two failure paths return before Initialized is set, so purchases
    // stay refused.
    void AnswerInitialize(const std::vector<ProductDefinition>& wanted) {
        auto listener = Listener.lock();
        if (!listener) {
            return;
        }
        if (Settings.Initialize == InitializeOutcome::Fail) {
            engine::Log::Warning("Billing simulation: initialisation failed ({0})",
                                 ToString(Settings.InitializeFailureReason));
            InitializeFailed(*listener, Settings.InitializeFailureReason, Settings.InitializeFailureMessage);
            return;
        }
        bool anyAvailable = false;
        for (const auto& definition : wanted) {
            const CatalogueProduct* c = Catalogue(definition.Id);
            Product* product = Collection.WithId(definition.Id);
            // A product known from an earlier initialisation is updated in place instead of being
            // added twice.
            if (!product) {
                Product fresh;
                fresh.Definition = definition;
                product = &Collection.Add(std::move(fresh));
            }
            // A product the catalogue lacks stays in the collection, marked unavailable.
            // Initialisation fails only when none of those wanted is offered.
            product->AvailableToPurchase = c != nullptr;
            if (c) {
                product->Metadata.LocalizedTitle = c->Title;
                product->Metadata.LocalizedDescription = c->Description;
                product->Metadata.LocalizedPriceString = c->PriceText;
                product->Metadata.IsoCurrencyCode = c->Currency;
                // 990000 micros become 0.99.
                product->Metadata.LocalizedPrice = static_cast<double>(c->PriceMicros) / 1e6;
                anyAvailable = true;
            }
        }
        if (!anyAvailable) {
            InitializeFailed(*listener, InitializationFailureReason::NoProductsAvailable,
                             "No products available");
            return;
        }
        // Must come before the receipts are attached, or an expired subscription would get one.
        DropExpired();
        // Runs oldest first, so with several transactions the newest leaves its receipt on the
        // product, in line with Find.
        for (const auto& p : Owned) {
            if (Product* product = Collection.WithId(p.ProductId)) {
                ApplyReceipt(*product, p);
            }
        }
        // Set before the callback so that the game can already start a purchase from inside
        // OnInitialized.
        Initialized = true;
        engine::Log::Info("Billing simulation: initialised with {0} products", Collection.All().size());
        try {
            listener->OnInitialized(*this, *this);
        } catch (const std::exception& e) {
            engine::Log::Exception(e, "Billing simulation: OnInitialized");
        }
        // The store hands back what the game has not confirmed, and on request everything owned.
        std::vector<std::string> again;
        // The ids are gathered first because Deliver may confirm a purchase and erase it from
        // Owned, which would break a loop running over that list.
        for (const auto& p : Owned) {
            if (!p.Confirmed || (Settings.RedeliverOwnedOnInitialize && p.Type != ProductType::Consumable)) {
                again.push_back(p.ProductId);
            }
        }
        for (const auto& id : again) {
            if (Product* product = Collection.WithId(id)) {
                Deliver(*product);
            }
        }
    }

    // ---- purchases

    ProductPurchaseOutcome OutcomeFor(const std::string& productId) const {
        // The first entry for the product wins over the general outcome used below.
        for (const auto& o : Settings.ProductOutcomes) {
            if (o.ProductId == productId) {
                return o;
            }
        }
        return ProductPurchaseOutcome{productId, Settings.Purchase, Settings.FailureReason};
    }

    // The outcome is looked up when the answer is due, not when the purchase began, so settings
    // changed during the delay still count.
    void Resolve(Product& product, const std::string& replaces) {
        const auto outcome = OutcomeFor(product.Definition.Id);
        switch (outcome.Outcome) {
            case PurchaseOutcome::Succeed:
                Complete(product, replaces);
                break;
            case PurchaseOutcome::UserCancelled:
                Fail(&product, PurchaseFailureReason::UserCancelled, "User cancelled the purchase");
                break;
            case PurchaseOutcome::DuplicateTransaction:
                // Bought before, for example on another device: the product carries that receipt.
                if (product.Definition.Type == ProductType::Consumable) {
                    // This record never enters Owned: the product carries a receipt, but nothing
                    // is saved or delivered.
                    ApplyReceipt(product, NewPurchase(product, true));
                } else if (!OwnsDurable(product)) {
                    // Stored as already confirmed, so it is not taken for an unfinished purchase
                    // at the next initialisation.
                    MakeOwned(product, true);
                }
                Fail(&product, PurchaseFailureReason::DuplicateTransaction, "Item already owned");
                break;
            case PurchaseOutcome::Pending:
                // Queued before the deferred listener is told, so PendingPayments() already lists
                // it during that call.
                Pending.push_back({product.Definition.Id, replaces});
                engine::Log::Info("Billing simulation: payment for {0} is pending", product.Definition.Id);
                if (const auto& deferred = Android.DeferredListener()) {
                    try {
                        deferred(&product);
                    } catch (const std::exception& e) {
                        engine::Log::Exception(e, "Billing simulation: deferred purchase listener");
                    }
                }
                // A negative time leaves the payment waiting until CompletePendingPurchases is
                // called.
                if (Settings.PendingCompletionSeconds >= 0) {
                    // The id is captured instead of the product. If the payment was completed by
                    // hand in the meantime, CompletePending finds no entry and does nothing.
                    const std::string id = product.Definition.Id;
                    After(Settings.PendingCompletionSeconds, Cancel.Token(), [this, id] {
                        CompletePending(id);
                    }).Forget();
                }
                break;
            case PurchaseOutcome::Fail:
                Fail(&product, outcome.FailureReason, "Purchase failed: " + ToString(outcome.FailureReason));
                break;
        }
    }

    // On a subscription change the old transactions are removed without a save of their own;
    // MakeOwned then writes the removal and the new purchase together.
    void Complete(Product& product, const std::string& replaces) {
        if (!replaces.empty()) {
            std::erase_if(Owned, [&](const OwnedPurchase& p) { return p.ProductId == replaces; });
            if (Product* old = Collection.WithId(replaces)) {
                ClearReceipt(*old);
            }
        }
        // Unconfirmed until the listener accepts it, so a crash or an exception before that leads
        // to another delivery.
        MakeOwned(product, false);
        engine::Log::Info("Billing simulation: purchase of {0} completed", product.Definition.Id);
        Deliver(product);
    }

    void CompletePending(const std::string& productId) {
        auto it = std::find_if(Pending.begin(), Pending.end(),
                               [&](const PendingPayment& p) { return p.ProductId == productId; });
        if (it == Pending.end()) {
            return;
        }
        // Copied because the erase destroys the entry. The argument may itself refer to that
        // entry's id, as in CompletePendingPurchases, so it must not be used afterwards.
        const PendingPayment payment = *it;
        Pending.erase(it);
        if (Product* product = Collection.WithId(payment.ProductId)) {
            Complete(*product, payment.ReplacesProductId);
        }
    }

    // Runs the checks in order and reports the first that fails. Refusals also go through Later,
    // so the game hears of them on the same path as real outcomes.
    void StartPurchase(Product* product, const std::string& replaces) {
        auto fail = [this, product](PurchaseFailureReason reason, std::string message) {
            Later([this, product, reason, message] { Fail(product, reason, message); });
        };
        if (!Initialized) {
            fail(PurchaseFailureReason::PurchasingUnavailable, "Store not initialised");
            return;
        }
        // Compares addresses, not ids: a copy of a product with a known id is refused, and the
        // failure is reported with a null product.
        const bool ours = product && std::any_of(Collection.All().begin(), Collection.All().end(),
                                                 [product](const auto& p) { return p.get() == product; });
        if (!ours) {
            Later([this] { Fail(nullptr, PurchaseFailureReason::ProductUnavailable, "Unknown product"); });
            return;
        }
        if (!product->AvailableToPurchase) {
            fail(PurchaseFailureReason::ProductUnavailable, "Product is not available for purchase");
            return;
        }
        // Only one purchase may await its answer. A pending payment does not hold this place,
        // because it is queued after InProgress has been cleared.
        if (!InProgress.empty()) {
            fail(PurchaseFailureReason::ExistingPurchasePending, "Another purchase is in progress");
            return;
        }
        if (OwnsDurable(*product)) {
            fail(PurchaseFailureReason::DuplicateTransaction, "Item already owned");
            return;
        }
        InProgress = product->Definition.Id;
        Later([this, product, replaces] {
            // Cleared before Resolve so that the listener can start the next purchase from inside
            // its callback.
            InProgress.clear();
            Resolve(*product, replaces);
        });
    }

    // ---- IStoreController

    ProductCollection& Products() override { return Collection; }

    void InitiatePurchase(Product* product) override { StartPurchase(product, {}); }

    // For a game that answered Pending in ProcessPurchase and has now granted the item.
    void ConfirmPendingPurchase(Product* product) override {
        if (product) {
            Confirm(product->Definition.Id);
        }
    }

    // ---- IExtensionProvider

    IAndroidStoreExtensions& AndroidStore() override { return *this; }

    // ---- IAndroidStoreExtensions

    void RestoreTransactions(std::function<void(bool, std::string)> onRestored) override {
        // Owned durables go through ProcessPurchase again, confirmed or not, and the callback
        // comes after the last of them. With nothing to restore it still reports success.
        Later([this, onRestored = std::move(onRestored)] {
            // The game may pass no callback, and an exception from it is logged instead of leaving
            // the delayed task.
            auto answer = [&](bool ok, const std::string& error) {
                if (!onRestored) {
                    return;
                }
                try {
                    onRestored(ok, error);
                } catch (const std::exception& e) {
                    engine::Log::Exception(e, "Billing simulation: restore callback");
                }
            };
            if (!Initialized) {
                answer(false, "Store not initialised");
                return;
            }
            if (!Settings.RestoreSucceeds) {
                answer(false, Settings.RestoreError);
                return;
            }
            DropExpired();
            // Gathered first, since the listener may change Owned while it handles a delivery.
            std::vector<std::string> ids;
            for (const auto& p : Owned) {
                if (p.Type != ProductType::Consumable) {
                    ids.push_back(p.ProductId);
                }
            }
            for (const auto& id : ids) {
                if (Product* product = Collection.WithId(id)) {
                    Deliver(*product);
                }
            }
            answer(true, {});
        });
    }

    void UpgradeDowngradeSubscription(const std::string& oldProductId, const std::string& newProductId,
                                      ProrationMode mode) override {
        // Recorded before any check, so refused changes show up in SubscriptionChanges() too. The
        // mode is only recorded and logged; it does not alter the period or the price.
        Changes.push_back({oldProductId, newProductId, mode});
        engine::Log::Info("Billing simulation: subscription change {0} -> {1} ({2})", oldProductId,
                          newProductId, ToString(mode));
        Product* product = Collection.WithId(newProductId);
        if (product && product->Definition.Type != ProductType::Subscription) {
            Later([this, product] {
                Fail(product, PurchaseFailureReason::ProductUnavailable, "Not a subscription");
            });
            return;
        }
        // An unknown new id arrives here as null and is refused by StartPurchase. The old id is
        // used only once the new purchase completes, so a failed change keeps the old
        // subscription.
        StartPurchase(product, oldProductId);
    }
};

BillingSimulation::BillingSimulation(BillingSimulationSettings settings, std::string dataFolder)
    : _impl(std::make_shared<Impl>(std::move(settings), dataFolder.empty()
                                                            ? engine::Application::PersistentDataPath()
                                                            : std::move(dataFolder))),
      _previous(g_current) {
    g_current = this;
}

BillingSimulation::~BillingSimulation() {
    // Ends the answers still waiting; their actions hold a plain pointer to the implementation,
    // which is about to go.
    _impl->Cancel.Cancel();
    // An instance destroyed while a newer one is current leaves that one in place.
    if (g_current == this) {
        g_current = _previous;
    }
}

BillingSimulation* BillingSimulation::Current() {
    return g_current;
}

BillingSimulationSettings& BillingSimulation::Settings() {
    return _impl->Settings;
}

void BillingSimulation::Initialize(std::shared_ptr<IStoreListener> listener,
                                   const ConfigurationBuilder& builder) {
    _impl->Listener = listener;
    _impl->Android = builder.AndroidStore();
    // Until the new answer arrives the store counts as not initialised, even if it was before;
    // with NeverAnswer it stays so.
    _impl->Initialized = false;
    if (_impl->Settings.Initialize == InitializeOutcome::NeverAnswer) {
        engine::Log::Warning("Billing simulation: the store will not answer the initialisation");
        return;
    }
    // A copy, because the builder may be gone by the time the delayed answer runs.
    const auto wanted = builder.Products();
    _impl->Later([impl = _impl.get(), wanted] { impl->AnswerInitialize(wanted); });
}

bool BillingSimulation::IsInitialized() const {
    return _impl->Initialized;
}

void BillingSimulation::CompletePendingPurchases() {
    // Each call removes the front entry, even if its product is no longer in the collection, so
    // the loop moves on.
    while (!_impl->Pending.empty()) {
        _impl->CompletePending(_impl->Pending.front().ProductId);
    }
}

std::vector<std::string> BillingSimulation::PendingPayments() const {
    std::vector<std::string> out;
    for (const auto& p : _impl->Pending) {
        out.push_back(p.ProductId);
    }
    return out;
}

std::vector<OwnedPurchase> BillingSimulation::OwnedPurchases() const {
    std::vector<OwnedPurchase> out;
    const auto now = NowMs();
    for (const auto& p : _impl->Owned) {
        // Skips what has expired but has not yet been removed by DropExpired, and leaves the
        // stored list unchanged.
        if (p.ExpiryTimeMs == 0 || p.ExpiryTimeMs > now) {
            out.push_back(p);
        }
    }
    return out;
}

const std::vector<SubscriptionChange>& BillingSimulation::SubscriptionChanges() const {
    return _impl->Changes;
}

std::string BillingSimulation::ObfuscatedAccountId() const {
    return _impl->Android.ObfuscatedAccountId();
}

std::string BillingSimulation::ObfuscatedProfileId() const {
    return _impl->Android.ObfuscatedProfileId();
}

std::string BillingSimulation::FilePath() const {
    return _impl->Path();
}

}  // namespace vendors::billing
