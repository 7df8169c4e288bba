#pragma once

#include <string>

#include "packages/inapp/BaseInAppManager.h"
#include "vendors/billing/ProrationMode.h"

namespace game::Quillo::InApp {

// The manager of the Android store: obfuscated account and profile ids, pending payments, restores
// and subscription changes through the store's extensions.
class AndroidInAppManager final : public BaseInAppManager {
public:
    // Inclusive and applied to the whole id before it is split: 129 characters pass, 130 are
    // refused.
    static constexpr std::size_t MAX_OBFUSCATED_ID_LENGTH = 129;

    AndroidInAppManager(std::string appIdentifier, std::vector<ProductConfig> productsConfigs,
                        std::shared_ptr<IPurchasesStorage> purchasesStorage, const std::string& obfuscatedId,
                        vendors::billing::ProrationMode prorationModeSubUpgrade,
                        std::shared_ptr<NetworkStatus::NetworkStatusChecker> checker = nullptr);

    engine::Task<void> RestorePurchases() override;
    // The returned task is already completed; it does not tell whether the store carried out the
    // change.
    engine::Task<void> UpgradeSubscription(const std::string& oldProductId,
                                           const std::string& newProductId) override;

    const std::string& ObfuscatedAccountId() const { return _obfuscatedAccountId; }
    const std::string& ObfuscatedProfileId() const { return _obfuscatedProfileId; }

protected:
    void ProcessInitializationBuilder(vendors::billing::ConfigurationBuilder& builder) override;

private:
    // Both stay empty when the given id is empty or too long.
    std::string _obfuscatedAccountId;
    std::string _obfuscatedProfileId;
    // Used for each subscription change made through this manager.
    vendors::billing::ProrationMode _prorationModeSubUpgrade;
};

}  // namespace game::Quillo::InApp
