#pragma once

#include "engine/core/TypeName.h"

namespace game::Core::Services::InApp {

// A store purchase arrived. (Its members come with the purchase feature.)
struct PurchaseReceiveSignal {
    ENGINE_TYPE_NAME(PurchaseReceiveSignal)
};

}  // namespace game::Core::Services::InApp
