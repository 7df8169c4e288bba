#pragma once

#include "engine/core/TypeName.h"
#include "packages/inapp/PurchaseData.h"

namespace game::Core::Services::InApp {

// A store purchase arrived: bought now (IsRestore false) or owned from before.
struct PurchaseReceiveSignal {
    ENGINE_TYPE_NAME(PurchaseReceiveSignal)
    Quillo::InApp::PurchaseData PurchaseData;
    bool IsRestore = false;
};

}  // namespace game::Core::Services::InApp
