/*
 * Keeps purchase records by product id, and the ids of confirmed transactions, in two save
 * packages obtained once at construction. The methods work directly on the packages' items in
 * memory and write nothing out themselves. Construction merges in the records of the older
 * preference storage, so later lookups consult the packages alone.
 */
#include "game/Core/Services/InApp/PurchaseSavingsStorage.h"

#include <algorithm>

#include "packages/inapp/PurchasesStorage.h"

namespace game::Core::Services::InApp {

using Quillo::InApp::PurchaseData;

PurchaseSavingsStorage::PurchaseSavingsStorage(Saving::ISavingService& savingService,
                                               engine::Preferences& preferences)
    : _records(savingService.GetPackage<Records>(KEY, Records{})),
      _confirmed(savingService.GetPackage<std::vector<std::string>>(CONFIRMED_KEY, {})) {
    Quillo::InApp::PurchasesStorage older(preferences);
    // A product already in the package keeps its record, so this copy never overwrites saved data,
    // however often it runs.
    for (const PurchaseData& record : older.ToArray()) {
        if (!_records->Item().contains(record.productId)) {
            _records->Item().insert_or_assign(record.productId, record);
        }
    }
}

void PurchaseSavingsStorage::Save(const PurchaseData& purchaseData) {
    PurchaseData stored = purchaseData;
    // Only the copy loses its product pointer; the caller's object is left as it was.
    stored.product = nullptr;
    _records->Item().insert_or_assign(purchaseData.productId, std::move(stored));
}

bool PurchaseSavingsStorage::Has(const std::string& productId) const {
    return _records->Item().contains(productId);
}

std::vector<PurchaseData> PurchaseSavingsStorage::ToArray() const {
    std::vector<PurchaseData> out;
    // The ordered map yields records in the order their products were first inserted; saving a
    // product again replaces its record in place.
    for (const auto& [id, record] : _records->Item()) {
        out.push_back(record);
    }
    return out;
}

void PurchaseSavingsStorage::Delete(const std::string& productId) {
    _records->Item().erase(productId);
}

std::optional<PurchaseData> PurchaseSavingsStorage::Get(const std::string& productId) const {
    auto it = _records->Item().find(productId);
    if (it == _records->Item().end()) {
        return std::nullopt;
    }
    return it->second;
}

bool PurchaseSavingsStorage::IsConfirmed(const std::string& transactionId) const {
    const auto& ids = _confirmed->Item();
    return std::find(ids.begin(), ids.end(), transactionId) != ids.end();
}

void PurchaseSavingsStorage::MarkConfirmed(const std::string& transactionId) {
    // An empty id is ignored and a known one is not added twice.
    if (!transactionId.empty() && !IsConfirmed(transactionId)) {
        _confirmed->Item().push_back(transactionId);
    }
}

}  // namespace game::Core::Services::InApp
