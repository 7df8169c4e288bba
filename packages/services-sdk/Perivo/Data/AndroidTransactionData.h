#pragma once

#include <optional>
#include <string>

#include "packages/services-sdk/Perivo/Data/BaseTransactionData.h"

namespace game::OrbexSdk::Perivo::Data {

// A transaction of the Android store: the base members and "purchaseToken" (null when the receipt has
// none).
struct AndroidTransactionData : BaseTransactionData {
    std::optional<std::string> purchaseToken;

    engine::JsonValue ToJson() const override;
    // Throws engine::JsonError when a member is missing or of another kind.
    static AndroidTransactionData FromJson(const engine::JsonValue& json);
};

}  // namespace game::OrbexSdk::Perivo::Data
