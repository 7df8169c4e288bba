#pragma once

#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/JsonValue.h"
#include "packages/services-sdk/Core/OrbexRuntime.h"
#include "packages/services-sdk/Core/Utils/LogMask.h"
#include "packages/services-sdk/Core/Utils/Storage.h"
#include "packages/services-sdk/Perivo/Storage/ITransactionStorage.h"

namespace game::OrbexSdk::Perivo::Storage {

// The lists of records of type T (derived from Data::BaseTransactionData, with a static FromJson), shared
// by every storage of that type in the current OrbexRuntime and kept in the SDK's preference storage:
// "TALLIX_PURCHASE" (pending reports) and "TALLIX_PURCHASERESTORE" (restores), JSON arrays in list order.
//
// Construction replaces each list by the stored records when its stored text is not empty. A record that
// does not decode is skipped with an error line (the others are kept); a stored text that is not a JSON
// array leaves its list as it is (with an error in the log) and is replaced at the next save.
template <class T>
class TransactionStorage final : public ITransactionStorage {
public:
    static constexpr const char* PURCHASES_KEY = "TALLIX_PURCHASE";
    static constexpr const char* PURCHASES_RESTORE_KEY = "TALLIX_PURCHASERESTORE";

    TransactionStorage() : _lists(Core::OrbexRuntime::Current().Part<Lists>()) {
        Load(PURCHASES_KEY, _lists->Purchases);
        Load(PURCHASES_RESTORE_KEY, _lists->PurchasesRestore);
    }

    void AddPurchase(Record transactionData, bool isRestore) override {
        if (!std::dynamic_pointer_cast<T>(transactionData)) {
            throw std::invalid_argument("TransactionStorage: a record of another kind");
        }
        List(isRestore).push_back(std::move(transactionData));
    }

    std::vector<Record> GetPurchases(bool isRestore) const override {
        return isRestore ? _lists->PurchasesRestore : _lists->Purchases;
    }

    void SavePurchases() override {
        Save(PURCHASES_RESTORE_KEY, _lists->PurchasesRestore);
        Save(PURCHASES_KEY, _lists->Purchases);
    }

    void RemovePurchase(const Record& transactionData, bool isRestore) override {
        std::vector<Record>& list = List(isRestore);
        const auto it = std::find(list.begin(), list.end(), transactionData);
        if (it != list.end()) {
            list.erase(it);
        }
    }

private:
    struct Lists : Core::OrbexRuntime::PartState {
        std::vector<Record> Purchases;
        std::vector<Record> PurchasesRestore;
    };

    std::vector<Record>& List(bool isRestore) {
        return isRestore ? _lists->PurchasesRestore : _lists->Purchases;
    }

    static void Load(const char* key, std::vector<Record>& list) {
        const std::string text = Core::Utils::Storage::GetString(key);
        if (text.empty()) {
            return;
        }
        engine::JsonValue stored;
        try {
            stored = engine::JsonValue::Parse(text);
            stored.AsArray();
        } catch (const std::exception& e) {
            engine::Log::Error("Perivo can't read the stored list {0}: {1}", key,
                               Core::Utils::LogMask::WithoutInputExcerpt(e.what()));
            return;
        }
        // One unreadable record costs only itself.
        std::vector<Record> records;
        std::size_t index = 0;
        for (const engine::JsonValue& item : stored.AsArray()) {
            try {
                records.push_back(std::make_shared<T>(T::FromJson(item)));
            } catch (const std::exception& e) {
                engine::Log::Error("Perivo skips the unreadable record {0} of the stored list {1}: {2}",
                                   index, key, Core::Utils::LogMask::WithoutInputExcerpt(e.what()));
            }
            ++index;
        }
        list = std::move(records);
    }

    static void Save(const char* key, const std::vector<Record>& list) {
        engine::JsonValue array = engine::JsonValue::MakeArray();
        for (const Record& record : list) {
            array.PushBack(record->ToJson());
        }
        Core::Utils::Storage::SetString(key, array.Dump());
    }

    std::shared_ptr<Lists> _lists;
};

}  // namespace game::OrbexSdk::Perivo::Storage
