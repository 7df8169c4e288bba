#pragma once

#include "engine/json/EnumNames.h"

namespace vendors::billing {

// Why the store refused or abandoned a purchase. The numbers are the store's own.
enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};
ENGINE_ENUM_NAMES(PurchaseFailureReason, PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable,
                  SignatureInvalid, UserCancelled, PaymentDeclined, DuplicateTransaction, Unknown);

}  // namespace vendors::billing
