#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"
#include "game/Care/WashingZone/SoapType.h"
#include "game/Core/Services/Saving/SaveKey.h"

namespace game::WashingZone {

// One kind's count in the soap stock.
struct WashingModelItem {
    ENGINE_TYPE_NAME(WashingModelItem)
    ::game::WashingZone::SoapType SoapType = ::game::WashingZone::SoapType::BLUE;
    std::int32_t Amount = 0;
    ENGINE_FIELDS(WashingModelItem);
};

// The saved soap stock. A saved model keeps only the kinds it had; a kind is found by its first item.
struct WashingModel {
    ENGINE_TYPE_NAME(WashingModel)
    static inline const Core::Services::Saving::SaveKey<WashingModel> WASHING_SAVE_KEY{"WASHING_SAVE_KEY"};

    std::vector<WashingModelItem> Soaps;
    ENGINE_FIELDS(WashingModel);

    // Every kind in enumeration order, each at 0.
    static WashingModel Default();
};

}  // namespace game::WashingZone
