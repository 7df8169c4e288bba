#pragma once

#include <memory>
#include <vector>

#include "packages/services-sdk/Perivo/Data/BaseTransactionData.h"

namespace game::OrbexSdk::Perivo::Storage {

// The purchase tracker's two lists: reports waiting to be resent, and restores waiting to be sent.
// Records are compared by identity, never by value.
class ITransactionStorage {
public:
    using Record = std::shared_ptr<Data::BaseTransactionData>;

    virtual ~ITransactionStorage() = default;

    virtual void AddPurchase(Record transactionData, bool isRestore) = 0;
    // A new list holding the records themselves.
    virtual std::vector<Record> GetPurchases(bool isRestore) const = 0;
    virtual void SavePurchases() = 0;
    // Removes the first entry that is this very record.
    virtual void RemovePurchase(const Record& transactionData, bool isRestore) = 0;
};

}  // namespace game::OrbexSdk::Perivo::Storage
