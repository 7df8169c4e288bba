#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vendors/billing/BillingSimulationSettings.h"
#include "vendors/billing/ConfigurationBuilder.h"
#include "vendors/billing/IStoreListener.h"
#include "vendors/billing/OwnedPurchase.h"
#include "vendors/billing/SubscriptionChange.h"

namespace vendors::billing {

// The device's store, simulated. One is current at a time (constructing one makes it current; destroying
// it restores the previous one); Purchasing::Initialize talks to the current one. Answers come on the main
// thread after BillingSimulationSettings::AnswerDelaySeconds of unscaled game time, through the frame loop's
// tasks. Owned non-consumables and subscriptions, and purchases the game has not confirmed yet, are kept in
// "billing-simulation.json" in the data folder; a subscription is gone once its period has passed.
class BillingSimulation {
public:
    // dataFolder: where the store keeps its file; empty uses the application's persistent data path.
    explicit BillingSimulation(BillingSimulationSettings settings, std::string dataFolder = {});
    ~BillingSimulation();
    BillingSimulation(const BillingSimulation&) = delete;
    BillingSimulation& operator=(const BillingSimulation&) = delete;

    static BillingSimulation* Current();

    // The settings in force; changes apply to the next call the store answers.
    BillingSimulationSettings& Settings();

    // Called by Purchasing::Initialize.
    void Initialize(std::shared_ptr<IStoreListener> listener, const ConfigurationBuilder& builder);

    bool IsInitialized() const;
    // Completes every pending payment now (instead of waiting for PendingCompletionSeconds).
    void CompletePendingPurchases();
    std::vector<std::string> PendingPayments() const;
    // Transactions the store keeps (owned, or not yet confirmed by the game), expired ones excluded.
    std::vector<OwnedPurchase> OwnedPurchases() const;
    const std::vector<SubscriptionChange>& SubscriptionChanges() const;
    // The obfuscated ids of the last initialisation.
    std::string ObfuscatedAccountId() const;
    std::string ObfuscatedProfileId() const;
    std::string FilePath() const;

private:
    class Impl;
    std::shared_ptr<Impl> _impl;
    BillingSimulation* _previous = nullptr;
};

}  // namespace vendors::billing
