#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"
#include "vendors/billing/InitializationFailureReason.h"
#include "vendors/billing/ProductType.h"
#include "vendors/billing/PurchaseFailureReason.h"

namespace vendors::billing {

enum class InitializeOutcome { Succeed = 0, Fail = 1, NeverAnswer = 2 };
ENGINE_ENUM_NAMES(InitializeOutcome, Succeed, Fail, NeverAnswer);

enum class PurchaseOutcome {
    Succeed = 0,
    UserCancelled = 1,
    DuplicateTransaction = 2,  // the store reports the product as already owned
    Pending = 3,               // the payment waits; the purchase arrives when it completes
    Fail = 4,                  // fails with FailureReason
};
ENGINE_ENUM_NAMES(PurchaseOutcome, Succeed, UserCancelled, DuplicateTransaction, Pending, Fail);

// One product the simulated store sells.
struct CatalogueProduct {
    ENGINE_TYPE_NAME(CatalogueProduct)
    std::string Id;
    ProductType Type = ProductType::Consumable;
    std::string Title;
    std::string Description;
    std::string PriceText;  // "$0.99"
    std::string Currency = "USD";
    std::int64_t PriceMicros = 0;  // 990000 for 0.99
    double SubscriptionPeriodSeconds = 30.0 * 24 * 3600;

    ENGINE_FIELDS(CatalogueProduct);
};

// The outcome of purchases of one product, overriding the default.
struct ProductPurchaseOutcome {
    ENGINE_TYPE_NAME(ProductPurchaseOutcome)
    std::string ProductId;
    PurchaseOutcome Outcome = PurchaseOutcome::Succeed;
    PurchaseFailureReason FailureReason = PurchaseFailureReason::Unknown;

    ENGINE_FIELDS(ProductPurchaseOutcome);
};

// Drives the simulated store: what it sells and how it answers. Read from
// content/configs/BillingSimulationSettings.json in play; tests set it directly (and may change it
// between calls through BillingSimulation::Settings()).
struct BillingSimulationSettings {
    ENGINE_TYPE_NAME(BillingSimulationSettings)
    std::vector<CatalogueProduct> Products;
    std::string ApplicationId = "com.catgame.app";  // the package name written in receipts
    float AnswerDelaySeconds = 0.1f;                // game time before the store answers a call

    InitializeOutcome Initialize = InitializeOutcome::Succeed;
    InitializationFailureReason InitializeFailureReason = InitializationFailureReason::PurchasingUnavailable;
    std::string InitializeFailureMessage = "Billing service unavailable";

    PurchaseOutcome Purchase = PurchaseOutcome::Succeed;
    PurchaseFailureReason FailureReason =
        PurchaseFailureReason::PaymentDeclined;  // for PurchaseOutcome::Fail
    std::vector<ProductPurchaseOutcome> ProductOutcomes;
    float PendingCompletionSeconds = 5;  // game time until a pending payment completes; < 0: only by hand

    // At initialisation, deliver every owned non-consumable and subscription again through ProcessPurchase.
    bool RedeliverOwnedOnInitialize = false;

    bool RestoreSucceeds = true;
    std::string RestoreError = "Restore failed: service disconnected";

    std::uint32_t Seed = 0;  // for transaction ids; 0 picks a random seed

    ENGINE_FIELDS(BillingSimulationSettings);
};

}  // namespace vendors::billing
