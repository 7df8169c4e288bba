/*
 * Passes start-up on to the current simulated store, or answers the listener itself when there is
 * none.
 */
#include "vendors/billing/Purchasing.h"

#include "engine/core/Log.h"
#include "vendors/billing/BillingSimulation.h"

namespace vendors::billing {

void Purchasing::Initialize(std::shared_ptr<IStoreListener> listener, const ConfigurationBuilder& builder) {
    if (!listener) {
        engine::Log::Error("Purchasing.Initialize: no listener");
        return;
    }
    if (BillingSimulation* store = BillingSimulation::Current()) {
        store->Initialize(std::move(listener), builder);
        return;
    }
    // This answer reaches the listener before Initialize returns, so the caller must be ready for
    // the callback during the call.
    engine::Log::Warning("Purchasing.Initialize: no store on this device");
    listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable,
                                 "No store on this device");
}

}  // namespace vendors::billing
