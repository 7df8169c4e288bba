#pragma once

#include <string>

#include "vendors/billing/ProrationMode.h"

namespace vendors::billing {

// A subscription upgrade or downgrade the store was asked for.
struct SubscriptionChange {
    std::string OldProductId;
    std::string NewProductId;
    ProrationMode Mode = ProrationMode::UnknownSubscriptionUpgradeDowngradePolicy;
};

}  // namespace vendors::billing
