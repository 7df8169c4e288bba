#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/prefs/Preferences.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "packages/inapp/IPurchasesStorage.h"

namespace game::Core::Services::InApp {

// The purchase records as the save package KEY (product id -> record), written with every other package,
// and the transactions whose grant was confirmed (CONFIRMED_KEY). At construction the records of the older
// preference storage are copied in where the package lacks their product; the old records stay.
class PurchaseSavingsStorage final : public Quillo::InApp::IPurchasesStorage {
public:
    using Records = tsl::ordered_map<std::string, Quillo::InApp::PurchaseData>;
    static inline const Saving::SaveKey<Records> KEY{"PURCHASES/__QL_IN_APP_PURCHASES__"};
    static inline const Saving::SaveKey<std::vector<std::string>> CONFIRMED_KEY{
        "PURCHASES/CONFIRMED_TRANSACTIONS"};

    PurchaseSavingsStorage(Saving::ISavingService& savingService, engine::Preferences& preferences);

    void Save(const Quillo::InApp::PurchaseData& purchaseData) override;
    bool Has(const std::string& productId) const override;
    std::vector<Quillo::InApp::PurchaseData> ToArray() const override;
    void Delete(const std::string& productId) override;
    bool IsConfirmed(const std::string& transactionId) const override;

    std::optional<Quillo::InApp::PurchaseData> Get(const std::string& productId) const;
    Records& ToDictionary() { return _records->Item(); }
    std::vector<Quillo::InApp::PurchaseData> ToList() const { return ToArray(); }
    // Records the transaction as granted (in memory until the packages are written).
    void MarkConfirmed(const std::string& transactionId);

private:
    std::shared_ptr<Saving::ISaveContainer<Records>> _records;
    std::shared_ptr<Saving::ISaveContainer<std::vector<std::string>>> _confirmed;
};

}  // namespace game::Core::Services::InApp
