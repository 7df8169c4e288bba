#pragma once

#include <cstdint>

#include "engine/core/TypeName.h"

namespace game::UI::Root::PopUps {

// What the currency exchange pop-up offers: hard currency to pay for soft currency received.
struct CurrencyExchangeScreenData {
    ENGINE_TYPE_NAME(CurrencyExchangeScreenData)

    std::int32_t RequiredHardAmout = 0;
    std::int32_t ConvertedSoftAmount = 0;
};

}  // namespace game::UI::Root::PopUps
