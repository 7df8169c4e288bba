#pragma once

#include "engine/core/TypeName.h"
#include "packages/inapp/PurchaseData.h"

namespace game::Core::Services::InApp {

// The player's first store purchase.
struct FirstPurchaseSignal {
    ENGINE_TYPE_NAME(FirstPurchaseSignal)
    Quillo::InApp::PurchaseData PurchaseData;
};

}  // namespace game::Core::Services::InApp
