/*
 * Writes purchases to preferences as JSON and reads them back. Records are fetched by key, so
 * _existingKeys, loaded by the constructor and extended by Save, is what lets ToDictionary and
 * ToList find them all. Has and Get go straight to the record's key without consulting that list.
 */
#include "packages/inapp/PurchasesStorage.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/json/JsonCodec.h"
#include "packages/services-sdk/Core/Utils/LogMask.h"

namespace game::Quillo::InApp {

namespace {

std::string RecordKey(const std::string& productId) {
    return std::string(PurchasesStorage::PREFIX) + productId;
}

std::string KeyListKey() {
    return std::string(PurchasesStorage::PREFIX) + PurchasesStorage::KEYS;
}

}  // namespace

PurchasesStorage::PurchasesStorage(engine::Preferences& preferences) : _preferences(preferences) {
    const std::string list = _preferences.GetString(KeyListKey());
    if (list.empty()) {
        return;
    }
    // Splits at each comma: for "a,b" the first pass takes "a" and moves start to 2, the second
    // finds no comma, takes "b" and stops.
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = list.find(',', start);
        _existingKeys.push_back(
            list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
}

void PurchasesStorage::Save(const PurchaseData& purchaseData) {
    _preferences.SetString(RecordKey(purchaseData.productId), engine::JsonCodec::Encode(purchaseData));
    // A known product only has its record overwritten; the id list is rewritten just for a new id,
    // so no id is added twice.
    if (std::find(_existingKeys.begin(), _existingKeys.end(), purchaseData.productId) !=
        _existingKeys.end()) {
        return;
    }
    _existingKeys.push_back(purchaseData.productId);
    std::string joined;
    for (const auto& id : _existingKeys) {
        joined += joined.empty() ? id : "," + id;
    }
    _preferences.SetString(KeyListKey(), joined);
}

bool PurchasesStorage::Has(const std::string& productId) const {
    return _preferences.HasKey(RecordKey(productId));
}

std::optional<PurchaseData> PurchasesStorage::Get(const std::string& productId) const {
    const std::string text = _preferences.GetString(RecordKey(productId));
    // No text means no record, which is not logged as an error.
    if (text.empty()) {
        return std::nullopt;
    }
    try {
        return engine::JsonCodec::Decode<PurchaseData>(text);
    } catch (const std::exception& error) {
        // The parser quotes the input it stopped at, and the input is a receipt.
        engine::Log::Error("[InApp] Purchase record of {0} is unreadable: {1}", productId,
                           OrbexSdk::Core::Utils::LogMask::WithoutInputExcerpt(error.what()));
        return std::nullopt;
    }
}

tsl::ordered_map<std::string, PurchaseData> PurchasesStorage::ToDictionary() const {
    tsl::ordered_map<std::string, PurchaseData> out;
    for (const auto& id : _existingKeys) {
        // Unreadable records are left out, so the result can be shorter than the id list; the rest
        // keep the list's order.
        if (auto record = Get(id)) {
            out.insert_or_assign(id, std::move(*record));
        }
    }
    return out;
}

std::vector<PurchaseData> PurchasesStorage::ToList() const {
    std::vector<PurchaseData> out;
    for (auto& [id, record] : ToDictionary()) {
        out.push_back(record);
    }
    return out;
}

}  // namespace game::Quillo::InApp
