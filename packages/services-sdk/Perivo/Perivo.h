#pragma once

#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "vendors/billing/IExtensionProvider.h"
#include "vendors/billing/Product.h"

namespace game::OrbexSdk::Perivo {

namespace Data {
struct AndroidTransactionData;
}

// The SDK's purchase tracker: reports every store transaction to the purchase-tracking service and
// keeps the reports that failed ("TALLIX_PURCHASE") to send them again every 10 seconds until they
// succeed. It grants and decides nothing.
//
// Initialize refuses to start before the SDK facade is initialised ("Perivo require OrbexSdk
// initialization" in the log); TrackPurchaseEvent then does nothing.
class Perivo {
public:
    static constexpr float RESEND_INTERVAL_SECONDS = 10.0f;

    // The extension provider is kept (not owned); nothing reads it.
    static void Initialize(vendors::billing::IExtensionProvider* extensionProvider,
                           std::string firebaseInstanceId);
    // Reports the product's transaction in the background and returns at once. A receipt that is not the
    // store's JSON form ends the report with an error in the log; nothing is sent or queued then.
    static void TrackPurchaseEvent(const vendors::billing::Product& product);

    // The record of the product's transaction: the product's members, then the order id and purchase
    // token of its receipt. Throws std::runtime_error (without the receipt's text) for a malformed receipt.
    static Data::AndroidTransactionData TransactionDataFromProduct(const vendors::billing::Product& product);

private:
    struct State;
    static engine::Task<> ReportPurchase(std::shared_ptr<State> state, vendors::billing::Product product);
    static engine::Task<> ResendPurchases(std::shared_ptr<State> state);
};

}  // namespace game::OrbexSdk::Perivo
