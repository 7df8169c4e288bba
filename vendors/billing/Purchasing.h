#pragma once

#include <memory>

#include "vendors/billing/ConfigurationBuilder.h"
#include "vendors/billing/IStoreListener.h"

namespace vendors::billing {

// Entry point of the store SDK.
class Purchasing {
public:
    // Connects to the device's store (the current BillingSimulation) and asks it for the configured
    // products. The answer comes later through the listener: OnInitialized or OnInitializeFailed. The store
    // keeps only a weak reference to the listener.
    static void Initialize(std::shared_ptr<IStoreListener> listener, const ConfigurationBuilder& builder);
};

}  // namespace vendors::billing
