#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"
#include "game/Care/WashingZone/SoapType.h"

namespace game::WashingZone {

// The price of one soap of a kind: soft currency when Soft, else hard currency.
struct SoapPurchaseData {
    ENGINE_TYPE_NAME(SoapPurchaseData)
    SoapType Type = SoapType::BLUE;
    bool Soft = false;
    std::int32_t Amount = 0;
    ENGINE_FIELDS(SoapPurchaseData);
};

using SoapPurchaseDataSet = std::vector<SoapPurchaseData>;

}  // namespace game::WashingZone
