/*
 * Tells the listener which purchase failed and why; the reason stays Unknown until one is set.
 */
#pragma once

#include <string>

#include "vendors/billing/PurchaseFailureReason.h"

namespace vendors::billing {

struct PurchaseFailureDescription {
    std::string ProductId;
    PurchaseFailureReason Reason = PurchaseFailureReason::Unknown;
    std::string Message;
};

}  // namespace vendors::billing
