#pragma once

#include <optional>
#include <string>

#include "engine/json/JsonValue.h"

namespace game::OrbexSdk::Perivo::Data {

// One store transaction as the purchase tracker reports it. The members are also the JSON members,
// wherever it is sent or stored.
struct BaseTransactionData {
    std::string productId;
    std::string title;
    std::string currency;
    std::string orderId;
    double revenue = 0;
    std::optional<std::string> countryCode;
    bool isOneTimePayment = true;

    virtual ~BaseTransactionData() = default;

    // {"productId", "title", "currency", "orderId", "revenue", "countryCode", "isOneTimePayment", ...}
    virtual engine::JsonValue ToJson() const;

protected:
    // Reads the members above; throws engine::JsonError when one is missing or of another kind.
    void ReadJson(const engine::JsonValue& json);
};

}  // namespace game::OrbexSdk::Perivo::Data
