#pragma once

#include "engine/core/TypeName.h"

namespace game::Core::Services::InApp {

// The player's first store purchase. (Its members come with the purchase feature.)
struct FirstPurchaseSignal {
    ENGINE_TYPE_NAME(FirstPurchaseSignal)
};

}  // namespace game::Core::Services::InApp
