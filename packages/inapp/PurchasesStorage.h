#pragma once

#include <optional>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/prefs/Preferences.h"
#include "packages/inapp/IPurchasesStorage.h"

namespace game::Quillo::InApp {

// The older storage of purchase records in the preferences store: one record per product under
// "__QL_IN_APP_PURCHASES__/<product id>", and the ids joined by "," under "__QL_IN_APP_PURCHASES__/KEYS".
// Kept for migration; records confirmations nowhere.
class PurchasesStorage final : public IPurchasesStorage {
public:
    static constexpr const char* PREFIX = "__QL_IN_APP_PURCHASES__/";
    static constexpr const char* KEYS = "KEYS";

    explicit PurchasesStorage(engine::Preferences& preferences);

    void Save(const PurchaseData& purchaseData) override;
    bool Has(const std::string& productId) const override;
    std::vector<PurchaseData> ToArray() const override { return ToList(); }
    // There is no delete in this storage; records stay for migration.
    void Delete(const std::string&) override {}
    bool IsConfirmed(const std::string&) const override { return false; }

    std::optional<PurchaseData> Get(const std::string& productId) const;
    tsl::ordered_map<std::string, PurchaseData> ToDictionary() const;
    std::vector<PurchaseData> ToList() const;

private:
    engine::Preferences& _preferences;
    std::vector<std::string> _existingKeys;
};

}  // namespace game::Quillo::InApp
